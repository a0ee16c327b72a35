/*
 * Describes timed animations and applies them to values. An Animation is a value whose modifiers
 * return altered copies, and progress maps elapsed time to a fraction through delay, repeats,
 * autoreversal and a curve. withAnimation opens a thread-local scope that currentAnimation reads
 * while the body runs, then posts any completion to the main queue after the animation's total
 * duration. AnimatedValue keeps a from/to pair and a start instant on the current clock, and works
 * out its present value from the animation's progress each time it is read.
 */
#include "platform/ui/Animation.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "platform/runtime/MainQueue.hpp"

namespace platform {

namespace {

struct AnimationScope {
    bool active = false;
    std::optional<Animation> animation;
};
// Kept per thread, so a scope opened on one thread is not seen on another; withAnimation saves and
// restores it, which lets scopes nest.
thread_local AnimationScope currentScope;

// Step response of a spring with period `response`: a damping of 1 or more uses the critically
// damped form, and a lower damping uses a decaying oscillation that overshoots 1. For example, a
// response of 1 gives an omega of about 6.28.
double springProgress(double t, double response, double damping) {
    double omega = 2 * std::numbers::pi / response;
    if (damping >= 1) return 1 - std::exp(-omega * t) * (1 + omega * t);
    double decay = damping * omega;
    double damped = omega * std::sqrt(1 - damping * damping);
    return 1 - std::exp(-decay * t) * (std::cos(damped * t) + decay / damped * std::sin(damped * t));
}

}  // namespace

Animation Animation::spring(double response, double dampingFraction, double blendDuration) {
    Animation a(Curve::spring, response);
    a.damping_ = dampingFraction;
    a.blend_ = blendDuration;
    return a;
}

Animation Animation::delay(double seconds) const {
    Animation a = *this;
    a.delay_ = seconds;
    return a;
}

Animation Animation::repeatCount(int count, bool autoreverses) const {
    Animation a = *this;
    // A count below 1 becomes a single run.
    a.repeats_ = std::max(count, 1);
    a.forever_ = false;
    a.autoreverses_ = autoreverses;
    return a;
}

Animation Animation::repeatForever(bool autoreverses) const {
    Animation a = *this;
    a.forever_ = true;
    a.autoreverses_ = autoreverses;
    return a;
}

double Animation::totalDuration() const {
    if (forever_) return std::numeric_limits<double>::infinity();
    return delay_ + duration_ * repeats_;
}

double Animation::progress(double elapsed) const {
    double t = elapsed - delay_;
    if (t <= 0) return 0;
    if (duration_ <= 0) return 1;
    if (forever_ || repeats_ > 1) {
        // Which run this is, and how far into it; a finished count rests on the end value.
        double run = std::floor(t / duration_);
        // Example: with duration 1, three autoreversing runs and elapsed 1.25, this is run 1 at
        // 0.25 into it, played backwards, so a linear curve gives 0.75. From elapsed 3 on, it
        // rests at 1.
        if (!forever_ && run >= repeats_) return 1;
        double within = t - run * duration_;
        bool backwards = autoreverses_ && static_cast<long long>(run) % 2 == 1;
        double p = curveProgress(within);
        return backwards ? 1 - p : p;
    }
    if (t >= duration_) return 1;
    return curveProgress(t);
}

double Animation::curveProgress(double t) const {
    double f = t / duration_;
    switch (curve_) {
        case Curve::linear: return f;
        case Curve::easeIn: return f * f;
        case Curve::easeOut: return 1 - (1 - f) * (1 - f);
        case Curve::easeInOut: return f < 0.5 ? 2 * f * f : 1 - 2 * (1 - f) * (1 - f);
        case Curve::spring: return springProgress(t, duration_, damping_);
    }
    return 1;
}

std::optional<Animation> currentAnimation() { return currentScope.animation; }

void withAnimation(std::optional<Animation> animation, const std::function<void()>& body,
                   std::function<void()> completion) {
    // Restore puts the outer scope back on exit, also when the body throws.
    AnimationScope outer = std::exchange(currentScope, AnimationScope{true, animation});
    struct Restore {
        AnimationScope& scope;
        AnimationScope saved;
        ~Restore() { scope = saved; }
    } restore{currentScope, outer};
    body();
    if (!completion) return;
    // With no animation, the completion is still posted, with zero delay.
    double wait = animation ? animation->totalDuration() : 0;
    // An animation that repeats forever is never complete.
    if (!std::isfinite(wait)) return;
    // Posted rather than tied to a view: it runs once even when every view it touched is gone by then.
    MainQueue::shared().postAfter(Seconds(wait), std::move(completion));
}

void withAnimation(const std::function<void()>& body) { withAnimation(Animation::defaultAnimation(), body); }

AnyTransition AnyTransition::combined(const AnyTransition& other) const {
    AnyTransition t = *this;
    t.opacity *= other.opacity;
    // A scale of 1 on the other side leaves this transition's scale and anchor untouched.
    if (other.scale != 1) {
        t.scale *= other.scale;
        t.anchor = other.anchor;
    }
    if (other.edge) t.edge = other.edge;
    if (removal || other.removal)
        t.removal = std::make_shared<const AnyTransition>(removalState().combined(other.removalState()));
    return t;
}

bool AnimatedValue::set(double target, const std::optional<Animation>& animation) {
    // The first set only records the value; nothing animates.
    if (!started_) {
        started_ = true;
        from_ = to_ = target;
        return false;
    }
    if (target == to_) return false;
    // Starting from the shown value lets a new target taken mid-flight continue without a jump.
    from_ = current();
    to_ = target;
    animation_ = animation;
    if (!animation_) return false;
    started();
    return true;
}

void AnimatedValue::started() {
    start_ = Clock::current()->monotonicNow();
    foreverToken_ = animation_ && animation_->repeatsForever() ? std::make_shared<const bool>(true) : nullptr;
}

void AnimatedValue::animateFrom(double from, const Animation& animation) {
    started_ = true;
    from_ = from;
    animation_ = animation;
    started();
}

double AnimatedValue::current() const {
    if (!animation_) return to_;
    double elapsed = std::chrono::duration<double>(Clock::current()->monotonicNow() - start_).count();
    double p = animation_->progress(elapsed);
    // Once progress reports 1, the target is returned as stored rather than recomputed.
    return p == 1 ? to_ : from_ + (to_ - from_) * p;
}

Instant AnimatedValue::end() const {
    if (!animation_) return Clock::current()->monotonicNow();
    if (animation_->repeatsForever()) return Instant::max();
    return start_ + toTicks(Seconds(animation_->totalDuration()));
}

}  // namespace platform
