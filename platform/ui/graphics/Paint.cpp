/*
 * Spreads colours evenly as gradient stops: three colours land at 0, 0.5 and 1, a single colour
 * sits at 0, and no colours give no stops.
 */
#include "platform/ui/graphics/Paint.hpp"

namespace platform {

Gradient Gradient::evenlySpaced(const std::vector<Color>& colors) {
    Gradient g;
    const auto n = colors.size();
    for (std::size_t i = 0; i < n; ++i)
        g.stops.push_back({colors[i], n == 1 ? 0.0 : static_cast<double>(i) / static_cast<double>(n - 1)});
    return g;
}

}  // namespace platform
