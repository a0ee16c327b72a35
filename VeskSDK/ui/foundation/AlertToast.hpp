#pragma once
// A toast: the short-lived message laid over a screen, drawn as a banner at the top, a HUD capsule or an alert
// card. When and how long it shows belongs to its presenter (AlertToastModifier).
#include <memory>
#include <optional>
#include <string>

#include "VeskSDK/config/Config.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct AlertToast : platform::View<AlertToast> {
    // ---------------------------------------------------------------------------------------------- Kinds
    enum class BannerAnimation { slide, pop };

    struct DisplayMode {
        enum class Kind { banner, alert, hud };
        Kind kind = Kind::banner;
        BannerAnimation animation = BannerAnimation::pop;  // banners only

        static DisplayMode banner(BannerAnimation animation) { return {Kind::banner, animation}; }
        static DisplayMode alert() { return {Kind::alert, BannerAnimation::pop}; }
        static DisplayMode hud() { return {Kind::hud, BannerAnimation::pop}; }
        friend bool operator==(const DisplayMode& a, const DisplayMode& b) {
            return a.kind == b.kind && (a.kind != Kind::banner || a.animation == b.animation);
        }
    };

    struct AlertType {
        enum class Kind { complete, error, systemImage, image, loading, regular };
        Kind kind = Kind::regular;
        std::string name;                                // systemImage and image
        platform::Color color = platform::Color::black;  // every kind but loading and regular

        static AlertType complete(platform::Color c) { return {Kind::complete, {}, c}; }
        static AlertType error(platform::Color c) { return {Kind::error, {}, c}; }
        static AlertType systemImage(std::string n, platform::Color c) { return {Kind::systemImage, std::move(n), c}; }
        static AlertType image(std::string n, platform::Color c) { return {Kind::image, std::move(n), c}; }
        static AlertType loading() { return {Kind::loading, {}, platform::Color::black}; }
        static AlertType regular() { return {Kind::regular, {}, platform::Color::black}; }
        friend bool operator==(const AlertType& a, const AlertType& b);
    };

    struct AlertStyle {
        std::optional<platform::Color> backgroundColor;
        std::optional<platform::Color> titleColor;
        std::optional<platform::Color> subTitleColor;
        std::optional<platform::Font> titleFont;
        std::optional<platform::Font> subTitleFont;
        std::optional<double> borderRadius;  // carried, not drawn
        friend bool operator==(const AlertStyle&, const AlertStyle&) = default;
    };

    // ---------------------------------------------------------------------------------------------- Making
    AlertToast(DisplayMode displayMode, AlertType type, std::optional<std::string> title,
               std::optional<std::string> subTitle = std::nullopt, std::optional<AlertStyle> style = std::nullopt);
    // The kit's result banner: a success banner, or an error banner when `isWarning`, coloured from the palette
    // of the colour scheme of the screen that shows it.
    AlertToast(std::optional<std::string> message, std::shared_ptr<Config> config, bool isWarning);

    // The toast as drawn under `scheme`: the kit's banner takes its colours here.
    AlertToast resolved(platform::ColorScheme scheme) const;

    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    DisplayMode displayMode;
    AlertType type;
    std::optional<std::string> title;
    std::optional<std::string> subTitle;
    std::optional<AlertStyle> style;

    // ---------------------------------------------------------------------------------------------- Drawing
    platform::AnyView body() const;
    platform::AnyView banner() const;
    platform::AnyView hud() const;
    platform::AnyView alert() const;

private:
    std::shared_ptr<Config> paletteSource_;  // the kit's banner, until resolved
    bool isWarning_ = false;
};

// Foreground colour and background of the toast's forms: absent colours keep the inherited foreground, and an
// absent background is the blurred material.
platform::AnyView textColor(platform::AnyView content, std::optional<platform::Color> color);
platform::AnyView alertBackground(platform::AnyView content, std::optional<platform::Color> color);

}  // namespace vesk
