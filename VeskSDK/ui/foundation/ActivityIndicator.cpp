#include "VeskSDK/ui/foundation/ActivityIndicator.hpp"

#include <cmath>
#include <numbers>

#include "platform/foundation/Bundle.hpp"
#include "platform/runtime/MainQueue.hpp"
#include "platform/ui/Animation.hpp"
#include "platform/ui/AssetImage.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Shapes.hpp"
#include "platform/ui/Spacer.hpp"
#include "platform/ui/Stack.hpp"

namespace vesk {

platform::AnyView ActivityIndicator::body() const {
    // Eight spokes, the darkest leading and the others fading behind it, turning clockwise.
    std::vector<platform::AnyView> layers;
    for (int i = 0; i < 8; ++i) {
        double angle = -std::numbers::pi / 2 - i * std::numbers::pi / 4;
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
    return platform::ZStack(std::move(layers))
        .frame(side, side)
        .rotationEffect(platform::Angle::degrees(*spinning ? 360 : 0))
        .onAppear([state = spinning] {
            // After the first frame, so the turn starts from rest.
            platform::MainQueue::shared().post([state] {
                platform::withAnimation(platform::Animation::linear(1).repeatForever(false), [state] { state.set(true); });
            });
        });
}

platform::AnyView SVGView::body() const {
    const auto asset = platform::Bundle::main() ? platform::Bundle::main()->imageAsset(iconName) : std::nullopt;
    if (!asset) return platform::EmptyView();
    // Made once, off the main thread, at twice its size (sharp on a 2× screen, and drawn again from its document
    // where it is shown larger), and shown at its own size in points.
    auto image = platform::assetImage(*asset, 2);
    if (!image) return platform::EmptyView();
    return *image;
}

}  // namespace vesk
