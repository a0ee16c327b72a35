#pragma once
// The dropdown for one of the customer's accounts, with the choice held by the caller: the field shows whatever
// `selectedOption` holds at each drawing, and a pick writes the account into it. Looks, taps and analytics are
// those of VeskDropdown, without an error line: the box keeps the palette's hint colour.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/model/Account.hpp"
#include "VeskSDK/ui/foundation/VeskComponent.hpp"
#include "platform/ui/Binding.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct VeskAccountDropdown : platform::View<VeskAccountDropdown>, VeskDropdownView<VeskAccountDropdown> {
    static constexpr std::string_view componentSlug = "_dropdown";
    using OnCommit = std::function<void(const Account&)>;

    VeskAccountDropdown(std::shared_ptr<Config> config, std::optional<std::string> label,
                        std::optional<std::string> placeholder, std::vector<Account> options, OnCommit onCommit,
                        platform::Binding<std::optional<Account>> selectedOption, std::optional<std::string> viewLabel,
                        PageMeta parentMeta);

    std::optional<std::string> viewLabel;
    PageMeta parentMeta;
    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    std::shared_ptr<Config> config;
    std::optional<std::string> label;
    std::optional<std::string> placeholder;
    std::vector<Account> options;
    OnCommit onCommit;
    platform::Binding<std::optional<Account>> selectedOption;
    platform::State<bool> isOpen{false};

    platform::Color activeColor() const;  // always the palette's hint
    std::string shownText() const;

    // A tap on an option row.
    void select(const Account& account) const;
    static std::string optionLabel(const Account& account) { return account.label(); }

    platform::AnyView body() const;
};

}  // namespace vesk
