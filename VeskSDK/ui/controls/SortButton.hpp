#pragma once
// A list header's sort control for one key: a caption and an up or down arrow. The owner holds the direction
// (`state`: true ascending, false descending, absent when another key sorts) and gets the requested one on tap.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/ui/foundation/VeskComponent.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct SortButton : platform::View<SortButton>, VeskSortButtonView<SortButton> {
    static constexpr std::string_view componentSlug = "_sort_button";

    SortButton(std::string label, std::optional<bool> state, std::function<void(bool)> onTap,
               std::shared_ptr<Config> config, std::optional<std::string> viewLabel, PageMeta parentMeta)
        : label(std::move(label)), state(state), onTap(std::move(onTap)), config(std::move(config)),
          viewLabel(std::move(viewLabel)), parentMeta(std::move(parentMeta)) {}

    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    std::string label;  // shown as given: owners pass localized text
    std::optional<bool> state;
    std::function<void(bool)> onTap;
    std::shared_ptr<Config> config;
    std::optional<std::string> viewLabel;
    PageMeta parentMeta;

    // Ascending unless this key already sorts ascending.
    bool requestedDirection() const { return !state.value_or(false); }
    platform::Color arrowColor() const;
    void tapped() const;
    platform::AnyView body() const;
};

}  // namespace vesk
