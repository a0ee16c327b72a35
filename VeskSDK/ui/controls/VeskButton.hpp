#pragma once
// The kit's call-to-action button: a full-width label over a filled (soft-shadowed) or outlined rounded shape in
// the caller's colour or the palette's primary. Every tap is reported, a tap on a disabled button too.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/ui/foundation/VeskComponent.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct VeskButton : platform::View<VeskButton>, VeskButtonView<VeskButton> {
    static constexpr std::string_view componentSlug = "_button";

    VeskButton(std::string label, std::function<void()> onTap, std::shared_ptr<Config> config, bool disabled,
               bool outlined, std::optional<platform::Color> color, std::optional<std::string> viewLabel,
               PageMeta parentMeta)
        : label(std::move(label)), onTap(std::move(onTap)), config(std::move(config)), disabled(disabled),
          outlined(outlined), color(color), viewLabel(std::move(viewLabel)), parentMeta(std::move(parentMeta)) {}

    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    std::string label;
    std::function<void()> onTap;
    std::shared_ptr<Config> config;
    bool disabled = false;
    bool outlined = false;
    std::optional<platform::Color> color;
    std::optional<std::string> viewLabel;
    PageMeta parentMeta;

    // `color`, else the palette's primary; a quarter strength while disabled.
    platform::Color activeColor() const;
    platform::AnyView buildBg() const;
    platform::AnyView body() const;
};

}  // namespace vesk
