#pragma once
// A small centred card over a dimmed backdrop: a close button, an image and a message. The host screen owns the
// flag; the popup only clears it, and reports its life under "<page>_[<label>_]modal".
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

struct CenterdPopupModifier : platform::View<CenterdPopupModifier>, VeskModalViewModifier<CenterdPopupModifier> {
    CenterdPopupModifier(platform::AnyView content, std::shared_ptr<Config> config, platform::Binding<bool> isPresented,
                         std::string message, std::string image, std::optional<std::string> viewLabel,
                         PageMeta parentMeta)
        : content(std::move(content)), config(std::move(config)), isPresented(std::move(isPresented)),
          message(std::move(message)), image(std::move(image)), viewLabel(std::move(viewLabel)),
          parentMeta(std::move(parentMeta)) {}

    platform::AnyView content;
    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    std::shared_ptr<Config> config;
    platform::Binding<bool> isPresented;
    std::string message;
    std::string image;
    std::optional<std::string> viewLabel;
    PageMeta parentMeta;

    platform::AnyView body() const;
};

// `view.centeredPopup(config:isPresented:image:message:viewLabel:parentMeta:)`: without an image, the configured
// feedback-success image.
platform::AnyView centeredPopup(platform::AnyView view, std::shared_ptr<Config> config,
                                platform::Binding<bool> isPresented, std::optional<std::string> image,
                                std::optional<std::string> message, std::optional<std::string> viewLabel,
                                PageMeta parentMeta);

// The popups' and sheets' close button: the kit's own close icon (a host image of that name does not replace it),
// tinted with the palette's foreground, `padding` clear on every side.
platform::AnyView popupCloseButton(const Config& config, platform::ColorScheme scheme, std::function<void()> action,
                                   double padding = 8);

}  // namespace vesk
