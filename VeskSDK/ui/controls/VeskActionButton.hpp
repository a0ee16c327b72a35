#pragma once
// The kit's text-link button: the label in the action font and colour (underlined when configured), optionally
// after an image, with no background. After its action it ends text editing, so the keyboard closes.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/ui/foundation/VeskComponent.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct VeskActionButton : platform::View<VeskActionButton>, VeskActionButtonView<VeskActionButton> {
    static constexpr std::string_view componentSlug = "_action";

    VeskActionButton(std::string label, std::function<void()> onTap, std::shared_ptr<Config> config, bool disabled,
                     std::optional<platform::Color> color, std::optional<std::string> leadingIcon,
                     std::optional<std::string> viewLabel, PageMeta parentMeta)
        : label(std::move(label)), onTap(std::move(onTap)), config(std::move(config)), disabled(disabled),
          color(color), leadingIcon(std::move(leadingIcon)), viewLabel(std::move(viewLabel)),
          parentMeta(std::move(parentMeta)) {}

    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    std::string label;
    std::function<void()> onTap;
    std::shared_ptr<Config> config;
    bool disabled = false;
    std::optional<platform::Color> color;
    std::optional<std::string> leadingIcon;  // an image asset of the kit's bundle
    std::optional<std::string> viewLabel;
    PageMeta parentMeta;

    // The hint colour while disabled, else `color`, else the palette's active colour.
    platform::Color activeColor() const;
    platform::AnyView body() const;
};

}  // namespace vesk
