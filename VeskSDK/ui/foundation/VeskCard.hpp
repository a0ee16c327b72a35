#pragma once
// The kit's card: pads any content over a themed rounded background with a soft coloured shadow; with a tap
// action the whole card is one plain button. Also the configured card shadow for any view.
#include <functional>
#include <memory>

#include "VeskSDK/config/Config.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

// The background's colours and shadow, from the palette and the cards settings alone.
struct CardBackgroundStyle {
    double cornerRadius = 0;
    platform::Color fill;    // front layer
    platform::Color tint;    // back layer, which casts the shadow
    platform::Color shadow;
    double shadowRadius = 0;
    platform::Point shadowOffset;
    friend bool operator==(const CardBackgroundStyle&, const CardBackgroundStyle&) = default;
};
CardBackgroundStyle cardBackgroundStyle(const Config& config, platform::ColorScheme scheme, bool isActive, bool hideBg);

struct VeskCard : platform::View<VeskCard> {
    VeskCard(std::shared_ptr<Config> config, std::function<platform::AnyView()> content, bool hideBg = false,
             bool isActive = false, std::function<void()> onTap = nullptr)
        : config(std::move(config)), content(std::move(content)), hideBg(hideBg), isActive(isActive), onTap(std::move(onTap)) {}

    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    std::shared_ptr<Config> config;
    std::function<platform::AnyView()> content;
    bool hideBg;
    bool isActive;
    std::function<void()> onTap;

    platform::AnyView bg() const;
    platform::AnyView body() const;
};

// `view.shadow(colorScheme, config:, hide:)`: the cards section's shadow in the primary colour at 0.3.
platform::AnyView cardShadow(platform::AnyView content, platform::ColorScheme scheme, const Config& config, bool hide);

}  // namespace vesk
