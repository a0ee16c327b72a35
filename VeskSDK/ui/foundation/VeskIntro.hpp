#pragma once
// A feature introduction shown in place of a screen's content: illustration, headline, description and one
// call-to-action button, centred vertically. Its button reports under the intro's own view id.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/ui/foundation/VeskComponent.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct VeskIntro : platform::View<VeskIntro>, VeskComponent<VeskIntro> {
    VeskIntro(std::string viewId, std::shared_ptr<Config> config, std::string image, std::string title,
              std::string text, std::string buttonLabel, std::function<void()> callback,
              std::optional<std::string> buttonViewLabel, PageMeta parentMeta)
        : viewId(std::move(viewId)), config(std::move(config)), image(std::move(image)), title(std::move(title)),
          text(std::move(text)), buttonLabel(std::move(buttonLabel)), callback(std::move(callback)),
          buttonViewLabel(std::move(buttonViewLabel)), parentMeta(std::move(parentMeta)) {}

    std::string viewId;
    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    std::shared_ptr<Config> config;
    std::string image;
    std::string title;
    std::string text;
    std::string buttonLabel;
    std::function<void()> callback;
    std::optional<std::string> buttonViewLabel;
    PageMeta parentMeta;

    platform::AnyView body() const;
};

}  // namespace vesk
