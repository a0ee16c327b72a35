#pragma once
// The amounts the charts show (centres, legend rows, the budget figures), all through one function so they follow
// the kit's amount rules in one place.
#include <memory>
#include <optional>

#include "VeskSDK/config/Config.hpp"
#include "platform/ui/View.hpp"

namespace vesk::charts {

platform::AnyView amountView(double amount, std::optional<platform::Font> font,
                             std::optional<platform::Font> trailingFont, std::optional<platform::Color> color,
                             bool interactive, bool inCompactMode, const std::shared_ptr<Config>& config);

}  // namespace vesk::charts
