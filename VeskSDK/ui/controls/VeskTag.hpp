#pragma once
// One transaction tag as a selectable pill, shortened to the configured tag length and always as wide as its
// text. A tap only calls `onTap`: tags report no analytics.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "VeskSDK/config/Config.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct VeskTag : platform::View<VeskTag> {
    VeskTag(std::string label, std::function<void()> onTap, std::shared_ptr<Config> config, bool disabled,
            bool selected)
        : label(std::move(label)), onTap(std::move(onTap)), config(std::move(config)), disabled(disabled),
          selected(selected) {}

    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    std::string label;
    std::function<void()> onTap;
    std::shared_ptr<Config> config;
    bool disabled = false;
    bool selected = false;

    platform::Color activeBgColor() const;
    platform::Color strokeColor() const;
    std::string resolvedLabel() const;
    platform::AnyView body() const;
};

// `label` cut to `maxLength` characters (grapheme clusters) with "..." appended: a limit of 8 or more keeps the
// result at the limit, a smaller one keeps `maxLength` characters before the dots. Without a limit, 12 and 9.
std::string shortenedTag(const std::string& label, std::optional<std::int64_t> maxLength);

}  // namespace vesk
