#pragma once
// What a list or chart shows when it has nothing: an illustration, a title and, when the structure switch
// "show-empty-state-action" allows, an instruction line and an action button, centred in the space given.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/ui/foundation/VeskComponent.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct EmptyState : platform::View<EmptyState>, VeskComponent<EmptyState> {
    EmptyState(std::shared_ptr<Config> config, std::optional<std::string> image, std::string title, std::string text,
               std::string buttonLabel, std::string buttonViewLabel, std::function<void()> callback,
               bool showInstruction, PageMeta parentMeta);

    std::string viewId = "empty_state";
    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    std::shared_ptr<Config> config;
    std::string image;
    std::string title;
    std::string text;
    std::string buttonLabel;
    std::string buttonViewLabel;
    std::function<void()> callback;
    bool showInstruction;
    PageMeta parentMeta;

    platform::AnyView body() const;
};

}  // namespace vesk
