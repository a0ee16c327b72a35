#pragma once
// A selectable pill with a short label. The screen owns the selection: it passes `selected` and `disabled` and
// changes them from `onTap`. Taps are reported as a "_chip" control with `valueLabel` as the value.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/ui/foundation/VeskComponent.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct VeskChip : platform::View<VeskChip>, VeskChipButtonView<VeskChip> {
    static constexpr std::string_view componentSlug = "_chip";

    VeskChip(std::string label, std::function<void()> onTap, std::shared_ptr<Config> config, bool disabled,
             bool selected, std::optional<std::string> viewLabel, std::optional<std::string> valueLabel,
             PageMeta parentMeta)
        : label(std::move(label)), onTap(std::move(onTap)), config(std::move(config)), disabled(disabled),
          selected(selected), viewLabel(std::move(viewLabel)), valueLabel(std::move(valueLabel)),
          parentMeta(std::move(parentMeta)) {}

    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    std::string label;  // shown as given: screens pass localized text
    std::function<void()> onTap;
    std::shared_ptr<Config> config;
    bool disabled = false;
    bool selected = false;
    std::optional<std::string> viewLabel;
    std::optional<std::string> valueLabel;
    PageMeta parentMeta;

    platform::Color activeColor() const;
    platform::Color activeBgColor() const;
    platform::AnyView body() const;
};

}  // namespace vesk
