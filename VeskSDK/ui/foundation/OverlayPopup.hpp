/*
 * Declares the popup view and its builder. overlayPopup forwards its arguments unchanged into
 * OverlayPopupModifier, whose body wraps the host content in a bottom sheet. The colour scheme is
 * the only value read from the environment; everything else is passed in.
 */
#pragma once
// The kit's general popup: a bottom sheet with a title row and a close button above content the screen supplies.
// "_launched" and "_closed" follow each opening and closing of the sheet.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/ui/foundation/VeskView.hpp"
#include "platform/ui/Binding.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct OverlayPopupModifier : platform::View<OverlayPopupModifier>, VeskModalViewModifier<OverlayPopupModifier> {
    OverlayPopupModifier(platform::AnyView content, std::shared_ptr<Config> config, platform::Binding<bool> isPresented,
                         std::string header, std::function<platform::AnyView()> overlayContent,
                         std::optional<std::string> viewLabel, PageMeta parentMeta)
        : content(std::move(content)), config(std::move(config)), isPresented(std::move(isPresented)),
          header(std::move(header)), overlayContent(std::move(overlayContent)), viewLabel(std::move(viewLabel)),
          parentMeta(std::move(parentMeta)) {}

    platform::AnyView content;
    // Read together with config to pick the palette for the title colour and the close button.
    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    std::shared_ptr<Config> config;
    // Drives the sheet and both events; the close button writes false into it.
    platform::Binding<bool> isPresented;
    std::string header;
    // Called on each body evaluation to build the sheet's content below the title row.
    std::function<platform::AnyView()> overlayContent;
    std::optional<std::string> viewLabel;
    PageMeta parentMeta;

    platform::AnyView body() const;
};

platform::AnyView overlayPopup(platform::AnyView view, std::shared_ptr<Config> config,
                               platform::Binding<bool> isPresented, std::string header,
                               std::function<platform::AnyView()> overlayContent,
                               std::optional<std::string> viewLabel, PageMeta parentMeta);

}  // namespace vesk
