#pragma once
// The loading look: content faded under a gradient mask whose bright band sweeps diagonally across it, and the
// grey rounded masks that hide a placeholder piece (`RedactedMask`) or a single text, amount or image
// (`RedactedTextMask`).
#include "platform/ui/Animation.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/Shapes.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/UnitPoint.hpp"
#include "platform/ui/View.hpp"
#include "platform/ui/graphics/Paint.hpp"

namespace vesk {

struct Shimmer {
    // Linear over 1.5 s, delayed 0.25 s, repeated forever without reversing.
    static const platform::Animation& defaultAnimation();
    static const platform::Gradient& defaultGradient();  // black at 0.3, 1, 0.3

    Shimmer(platform::Animation animation, platform::Gradient gradient, double bandSize);

    platform::Animation animation;
    platform::Gradient gradient;
    double min;  // 0 - band
    double max;  // 1 + band

    // The gradient's end points before the sweep (`isInitialState`) and after it, mirrored right to left.
    platform::UnitPoint startPoint(bool isInitialState, platform::LayoutDirection direction) const;
    platform::UnitPoint endPoint(bool isInitialState, platform::LayoutDirection direction) const;

    platform::AnyView body(platform::AnyView content) const;
};

// `view.shimmer(active:animation:gradient:bandSize:)`: the content untouched when not active.
platform::AnyView shimmer(platform::AnyView content, bool active,
                          const platform::Animation& animation = Shimmer::defaultAnimation(),
                          const platform::Gradient& gradient = Shimmer::defaultGradient(), double bandSize = 0.3);
// `view.shimmer(active:duration:bounce:delay:)`.
platform::AnyView shimmer(platform::AnyView content, bool active, double duration, bool bounce, double delay);

// Half-transparent grey over a whole placeholder piece (used as a mask: the piece shows at half its opacity).
struct RedactedMask : platform::View<RedactedMask> {
    platform::AnyView body() const;
};
// Opaque grey over a single element.
struct RedactedTextMask : platform::View<RedactedTextMask> {
    platform::AnyView body() const;
};

// The screens' placeholder pattern: the piece masked by RedactedMask and disabled. While its read is on its way it
// shimmers; once the read `failed` with nothing to show it stands still, its texts, amounts and pictures drawn as
// opaque grey blocks, so no sample figure in it reads as the customer's.
platform::AnyView loadingPlaceholder(platform::AnyView piece, bool failed = false);
// A figure that is a placeholder's, not an answer (`redacted`): under RedactedTextMask, never readable.
platform::AnyView redactedWhen(bool redacted, platform::AnyView figure);

}  // namespace vesk
