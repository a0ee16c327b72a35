#include "VeskSDK/ui/foundation/ActivityIndicator.hpp"

#include <cmath>
#include <numbers>

#include "platform/ui/Image.hpp"
#include "platform/ui/Shapes.hpp"
#include "platform/ui/Stack.hpp"

namespace vesk {

platform::AnyView ActivityIndicator::body() const {
    // Eight spokes fading round the circle, as the platform's spinner shows them at rest.
    std::vector<platform::AnyView> layers;
    for (int i = 0; i < 8; ++i) {
        double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 4;
        auto spoke = platform::CustomShape([angle](const platform::Rect& r) {
            double radius = std::min(r.width(), r.height()) / 2;
            platform::Path p;
            p.moveTo({r.midX() + std::cos(angle) * radius * 0.45, r.midY() + std::sin(angle) * radius * 0.45});
            p.lineTo({r.midX() + std::cos(angle) * radius * 0.9, r.midY() + std::sin(angle) * radius * 0.9});
            return p;
        });
        layers.push_back(spoke.stroke(platform::Color::systemGray.opacity(1.0 - i * 0.1),
                                      platform::StrokeStyle{3.5, platform::LineCap::round}));
    }
    return platform::ZStack(std::move(layers)).frame(side, side);
}

platform::AnyView SVGView::body() const {
    // The body text style's symbol size (17 points, large scale).
    return platform::Image(iconName).resizable().scaledToFit().frame(22, 22);
}

}  // namespace vesk
