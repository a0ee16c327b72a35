#pragma once
// The call-to-action button of the empty state and the intro: a filled primary button reporting its taps as the
// control "<page>[_<label>]_button". It stands where the controls' VeskButton goes once that control exists.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/ui/foundation/VeskComponent.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct FoundationButton : platform::View<FoundationButton>, VeskButtonView<FoundationButton> {
    static constexpr std::string_view componentSlug = "_button";

    std::string label;
    std::function<void()> onTap;
    std::shared_ptr<Config> config;
    std::optional<std::string> viewLabel;
    PageMeta parentMeta;
    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};

    platform::AnyView body() const;
};

}  // namespace vesk
