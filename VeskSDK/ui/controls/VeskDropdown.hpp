#pragma once
// The form control that picks one record out of a short list: a closed field showing the choice (or a
// placeholder) that unfolds its options inside the same box. The choice is the dropdown's own: seeded once from
// `selectedOption` when it first shows, changed only by picking an option, and handed out through `onCommit`.
// Opening or closing is reported as "<id>_tapped" ("open"/"closed"), a pick as "<id>_option_tapped" with the
// option's label.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/model/DropdownItemProtocol.hpp"
#include "VeskSDK/ui/foundation/VeskComponent.hpp"
#include "platform/ui/Binding.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct VeskDropdown : platform::View<VeskDropdown>, VeskDropdownView<VeskDropdown> {
    static constexpr std::string_view componentSlug = "_dropdown";
    using Option = std::shared_ptr<const DropdownItemProtocol>;  // null: no option
    using OnCommit = std::function<void(const Option&)>;
    using ErrorBinding = platform::Binding<std::optional<std::string>>;

    // An absent `error` reads as no error, always.
    VeskDropdown(std::shared_ptr<Config> config, std::optional<std::string> label,
                 std::optional<std::string> placeholder, std::optional<ErrorBinding> error, std::vector<Option> options,
                 OnCommit onCommit, Option selectedOption, std::optional<std::string> viewLabel, PageMeta parentMeta);

    std::optional<std::string> viewLabel;
    PageMeta parentMeta;
    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    std::shared_ptr<Config> config;
    std::optional<std::string> label;
    std::optional<std::string> placeholder;
    std::vector<Option> options;
    OnCommit onCommit;
    platform::State<Option> selectedOption;
    platform::State<bool> isOpen{false};
    ErrorBinding error;

    // The palette's error colour while the error binding holds a text (an empty one too), its hint otherwise.
    platform::Color activeColor() const;
    std::string shownText() const;

    // A tap on an option row.
    void select(const Option& option) const;
    static std::string optionLabel(const Option& option) { return option ? option->label() : std::string(); }

    platform::AnyView body() const;
};

}  // namespace vesk
