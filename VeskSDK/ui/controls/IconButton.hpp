#pragma once
// The kit's square icon-only button: an asset or system symbol on an optional outlined or card background, with
// an optional text badge inside its top-trailing corner. A tap runs the action, then reports it.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/ui/foundation/VeskComponent.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct IconButton : platform::View<IconButton>, VeskButtonView<IconButton> {
    static constexpr std::string_view componentSlug = "_button";
    // The background square; 5 points around it make the 51.5-point tappable content.
    static constexpr double side = 41.5;

    IconButton(std::string icon, std::function<void()> onTap, std::optional<std::string> badgeContent,
               std::shared_ptr<Config> config, bool useSystemIcon, bool withBg, std::optional<std::string> viewLabel,
               PageMeta parentMeta)
        : icon(std::move(icon)), onTap(std::move(onTap)), badgeContent(std::move(badgeContent)),
          config(std::move(config)), useSystemIcon(useSystemIcon), withBg(withBg), viewLabel(std::move(viewLabel)),
          parentMeta(std::move(parentMeta)) {}

    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    std::string icon;  // a system symbol name when `useSystemIcon`, else an image asset name
    std::function<void()> onTap;
    std::optional<std::string> badgeContent;
    std::shared_ptr<Config> config;
    bool useSystemIcon = false;
    bool withBg = true;
    std::optional<std::string> viewLabel;
    PageMeta parentMeta;

    platform::AnyView body() const;

private:
    platform::AnyView background() const;
    platform::AnyView badge(const std::string& text) const;
};

}  // namespace vesk
