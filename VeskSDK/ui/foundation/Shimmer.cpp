#include "VeskSDK/ui/foundation/Shimmer.hpp"

#include "platform/runtime/MainQueue.hpp"

namespace vesk {

using platform::AnyView;
using platform::Color;
using platform::LayoutDirection;
using platform::UnitPoint;

const platform::Animation& Shimmer::defaultAnimation() {
    static const platform::Animation animation = platform::Animation::linear(1.5).delay(0.25).repeatForever(false);
    return animation;
}

const platform::Gradient& Shimmer::defaultGradient() {
    static const platform::Gradient gradient =
        platform::Gradient::evenlySpaced({Color::black.opacity(0.3), Color::black, Color::black.opacity(0.3)});
    return gradient;
}

Shimmer::Shimmer(platform::Animation animation, platform::Gradient gradient, double bandSize)
    : animation(animation), gradient(std::move(gradient)), min(0 - bandSize), max(1 + bandSize) {}

UnitPoint Shimmer::startPoint(bool initial, LayoutDirection direction) const {
    if (direction == LayoutDirection::rightToLeft) return initial ? UnitPoint{max, min} : UnitPoint{0, 1};
    return initial ? UnitPoint{min, min} : UnitPoint{1, 1};
}

UnitPoint Shimmer::endPoint(bool initial, LayoutDirection direction) const {
    if (direction == LayoutDirection::rightToLeft) return initial ? UnitPoint{1, 0} : UnitPoint{min, max};
    return initial ? UnitPoint{0, 0} : UnitPoint{max, max};
}

namespace {

// The shimmer's per-identity state lives in a custom view around the content.
struct ShimmerView : platform::View<ShimmerView> {
    Shimmer shimmer;
    AnyView content;
    platform::State<bool> isInitialState{true};
    platform::Environment<LayoutDirection> layoutDirection{&platform::EnvironmentValues::layoutDirection};

    AnyView body() const {
        bool initial = *isInitialState;
        // The sweep starts once the first frame is on screen: the end points then move, under the repeating
        // animation, from their initial places to their final ones, again and again.
        // The band sweeps what the content draws under the home indicator too (see loadingPlaceholder).
        AnyView band = platform::LinearGradientView(shimmer.gradient, shimmer.startPoint(initial, *layoutDirection),
                                                    shimmer.endPoint(initial, *layoutDirection));
        return content.mask(band.ignoresSafeArea(platform::Edges::bottom))
            .animation(shimmer.animation, initial)
            .onAppear([state = isInitialState] {
                platform::MainQueue::shared().post([state] { state.set(false); });
            });
    }
};

}  // namespace

AnyView Shimmer::body(AnyView content) const { return ShimmerView{{}, *this, std::move(content)}; }

AnyView shimmer(AnyView content, bool active, const platform::Animation& animation, const platform::Gradient& gradient,
                double bandSize) {
    if (!active) return content;
    return Shimmer(animation, gradient, bandSize).body(std::move(content));
}

AnyView shimmer(AnyView content, bool active, double duration, bool bounce, double delay) {
    return shimmer(std::move(content), active, platform::Animation::linear(duration).delay(delay).repeatForever(bounce),
                   Shimmer::defaultGradient(), 0.3);
}

AnyView RedactedMask::body() const {
    return platform::RoundedRectangle(4, platform::RoundedCornerStyle::continuous).fill(Color::systemGray.opacity(0.5));
}

AnyView RedactedTextMask::body() const {
    return platform::RoundedRectangle(4, platform::RoundedCornerStyle::continuous).fill(Color::systemGray);
}

AnyView loadingPlaceholder(AnyView piece, bool failed) {
    // A piece that reaches the foot of the safe area may draw on under the home indicator (a scroll view does): the
    // mask reaches there with it, so the look is not cut off above the foot.
    AnyView mask = AnyView(RedactedMask()).ignoresSafeArea(platform::Edges::bottom);
    if (failed) return piece.redacted(true).mask(mask).disabled(true);
    return shimmer(piece.mask(mask), true).disabled(true);
}

platform::AnyView redactedWhen(bool redacted, platform::AnyView figure) {
    return redacted ? figure.overlay(RedactedTextMask()) : figure;
}

}  // namespace vesk
