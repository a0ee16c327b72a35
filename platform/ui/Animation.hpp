#pragma once
// Animations. A state change made inside `withAnimation` (or under `.animation(_, value)` when its value changes)
// applies at once, as every change does; what animates is the drawing: opacity, offsets and transitions move
// from what was drawn to the new values over the animation's duration on the clock, and `isAnimating()` tells
// the host to keep drawing frames meanwhile. Layout is never interpolated.
//
//   withAnimation(Animation::spring(0.5, 1.0), [&] { expanded.set(true); }, [] { /* logically complete */ });
#include <functional>
#include <memory>
#include <optional>

#include "platform/runtime/Clock.hpp"
#include "platform/ui/UnitPoint.hpp"
#include "platform/ui/Layout.hpp"

namespace platform {

class Animation {
public:
    enum class Curve { linear, easeIn, easeOut, easeInOut, spring };

    // The toolkit's default: ease in and out over 0.35 s.
    static Animation defaultAnimation() { return easeInOut(); }
    static Animation linear(double duration = 0.35) { return {Curve::linear, duration}; }
    static Animation easeIn(double duration = 0.35) { return {Curve::easeIn, duration}; }
    static Animation easeOut(double duration = 0.35) { return {Curve::easeOut, duration}; }
    static Animation easeInOut(double duration = 0.35) { return {Curve::easeInOut, duration}; }
    // A spring is logically complete after its response; blending only smooths a spring that replaces another.
    static Animation spring(double response = 0.55, double dampingFraction = 0.825, double blendDuration = 0);
    Animation delay(double seconds) const;
    // Runs the curve `count` times (forever), each run after the first going back the way it came when
    // `autoreverses`; the delay comes once, before the first run. A view drawing a repeating animation keeps the
    // window drawing frames for as long as it is on screen.
    Animation repeatCount(int count, bool autoreverses = true) const;
    Animation repeatForever(bool autoreverses = true) const;

    Curve curve() const { return curve_; }
    double duration() const { return duration_; }
    double dampingFraction() const { return damping_; }
    double blendDuration() const { return blend_; }
    double startDelay() const { return delay_; }
    int repetitions() const { return repeats_; }  // 1 for a single run
    bool repeatsForever() const { return forever_; }
    bool autoreverses() const { return autoreverses_; }
    // From the start until the animation is logically complete, in seconds (infinite when it repeats forever).
    double totalDuration() const;
    // How far the animation has come (0 to 1, a spring may overshoot) this many seconds after it started.
    double progress(double elapsed) const;

    friend bool operator==(const Animation&, const Animation&) = default;

private:
    Animation(Curve curve, double duration) : curve_(curve), duration_(duration) {}
    double curveProgress(double t) const;  // t within one run, 0 < t < duration
    Curve curve_;
    double duration_;
    double damping_ = 1;
    double blend_ = 0;
    double delay_ = 0;
    int repeats_ = 1;
    bool forever_ = false;
    bool autoreverses_ = false;
};

// The animation of the changes being made now: the innermost `withAnimation` (none outside; `withAnimation`
// with no animation turns animation off for its body).
std::optional<Animation> currentAnimation();

// Runs `body` with `animation` as the current animation. `completion`, when given, runs exactly once on the
// main queue when the animation is logically complete (on the next turn without an animation), whatever
// became of the views it changed.
void withAnimation(std::optional<Animation> animation, const std::function<void()>& body,
                   std::function<void()> completion = nullptr);
void withAnimation(const std::function<void()>& body);

// How a view enters and leaves when it is inserted or removed under an animation: the state it is drawn in at
// the far end. An inserted view starts there; a removed one goes there, drawn over the window's content where
// it last stood, then is gone.
struct AnyTransition {
    double opacity = 1;
    double scale = 1;
    UnitPoint anchor = UnitPoint::center();
    std::optional<Edges> edge;  // moved out past this edge of its own frame
    std::shared_ptr<const AnyTransition> removal;  // another state to leave to (asymmetric)

    static AnyTransition identity() { return {}; }
    static AnyTransition opacityTransition() {
        AnyTransition t;
        t.opacity = 0;
        return t;
    }
    static AnyTransition scaleTransition(double scale = 0, UnitPoint anchor = UnitPoint::center()) {
        AnyTransition t;
        t.scale = scale;
        t.anchor = anchor;
        return t;
    }
    static AnyTransition move(Edges edge) {
        AnyTransition t;
        t.edge = edge;
        return t;
    }
    // In from the leading edge, out to the trailing one.
    static AnyTransition slideTransition() { return asymmetric(move(Edges::leading), move(Edges::trailing)); }
    static AnyTransition asymmetric(AnyTransition insertion, AnyTransition removal) {
        insertion.removal = std::make_shared<const AnyTransition>(std::move(removal));
        return insertion;
    }
    const AnyTransition& removalState() const { return removal ? *removal : *this; }
    AnyTransition combined(const AnyTransition& other) const;
};

// A drawn value of a node that moves to each new target over the animation current when the target changed.
class AnimatedValue {
public:
    // The first value is where the view starts; a later change animates when an animation is given. True
    // when an animation started.
    bool set(double target, const std::optional<Animation>& animation);
    // Starts an animation from `from` to the current target (an inserted view's transition).
    void animateFrom(double from, const Animation& animation);
    double current() const;
    double target() const { return to_; }
    // When the running animation is logically complete (now when none runs; never for one repeating forever).
    Instant end() const;
    bool repeatsForever() const { return animation_ && animation_->repeatsForever(); }
    // Alive while this value runs an animation that repeats forever: the window draws frames while one is.
    std::weak_ptr<const void> foreverToken() const { return foreverToken_; }

private:
    void started();
    bool started_ = false;
    double from_ = 0;
    double to_ = 0;
    std::optional<Animation> animation_;
    Instant start_{};
    std::shared_ptr<const bool> foreverToken_;
};

}  // namespace platform
