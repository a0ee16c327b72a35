#include "VeskSDK/ui/foundation/AlertToastModifier.hpp"

#include <cmath>
#include <cstdint>

#include "platform/ui/Animation.hpp"
#include "platform/ui/GeometryReader.hpp"
#include "platform/ui/Group.hpp"
#include "platform/ui/Shapes.hpp"
#include "platform/ui/Stack.hpp"

namespace vesk {

using platform::AnyTransition;
using platform::AnyView;

namespace {

// Every move of the presenter: the toast coming in, leaving at its time or at a tap.
const platform::Animation& toastSpring() {
    static const platform::Animation spring = platform::Animation::spring(0.5, 1.0, 0);
    return spring;
}

AnyTransition transitionFor(const AlertToast::DisplayMode& mode) {
    using Kind = AlertToast::DisplayMode::Kind;
    switch (mode.kind) {
        case Kind::alert: return AnyTransition::scaleTransition(0.8).combined(AnyTransition::opacityTransition());
        case Kind::hud: return AnyTransition::move(platform::Edges::top).combined(AnyTransition::opacityTransition());
        case Kind::banner: break;
    }
    if (mode.animation == AlertToast::BannerAnimation::slide)
        return AnyTransition::slideTransition().combined(AnyTransition::opacityTransition());
    return AnyTransition::move(platform::Edges::top);
}

platform::Rect roundedOut(const platform::Rect& r) {
    double x = std::floor(r.minX());
    double y = std::floor(r.minY());
    return platform::Rect(x, y, std::ceil(r.maxX()) - x, std::ceil(r.maxY()) - y);
}

// An invisible reader that keeps `stored` at the window frame it is laid out in. The frame is stored on the next
// turn, and only when it moved by a whole point, so measuring does not rebuild the view on every layout.
AnyView frameReader(platform::State<platform::Rect> stored) {
    return platform::GeometryReader([stored](const platform::GeometryProxy& proxy) {
        const platform::Rect frame = proxy.frame;
        if (roundedOut(frame) != roundedOut(*stored))
            platform::MainQueue::shared().post([stored, frame] { stored.set(frame); });
        return AnyView(platform::Color::clear).allowsHitTesting(false);
    });
}

}  // namespace

void AlertToastModifier::DismissTimer::start(double seconds, platform::Binding<bool> isPresenting) {
    cancel();
    if (!(seconds > 0)) return;
    item = platform::MainQueue::shared().postAfter(platform::Seconds(seconds), [isPresenting] {
        platform::withAnimation(toastSpring(), [isPresenting] { isPresenting.set(false); });
    });
}

void AlertToastModifier::DismissTimer::cancel() {
    item.cancel();
    item = {};
}

AlertToastModifier::AlertToastModifier(AnyView content, platform::Binding<bool> isPresenting, double duration,
                                       bool tapToDismiss, double offsetY, std::function<AlertToast()> alert,
                                       std::function<void()> onTap, std::function<void()> completion)
    : content(std::move(content)),
      isPresenting(std::move(isPresenting)),
      duration(duration),
      tapToDismiss(tapToDismiss),
      offsetY(offsetY),
      alert(std::move(alert)),
      onTap(std::move(onTap)),
      completion(std::move(completion)),
      workItem(std::make_shared<DismissTimer>()) {}

AnyView AlertToastModifier::main() const {
    AlertToast toast = alert();
    // A loading toast stays until the caller hides it; the presenter's own settings stand for the next toast.
    bool loading = toast.type.kind == AlertToast::AlertType::Kind::loading;
    double seconds = loading ? 0 : *duration;
    bool dismissOnTap = !loading && *tapToDismiss;
    auto timer = *workItem;
    auto flag = isPresenting;
    auto tapped = onTap;
    auto done = completion;
    AnyView card = AnyView(toast);
    if (toast.displayMode.kind == AlertToast::DisplayMode::Kind::hud) card = card.overlay(frameReader(alertRect));
    AnyView shown = card.onTapGesture([timer, flag, tapped, dismissOnTap] {
                            if (tapped) tapped();
                            if (!dismissOnTap) return;
                            timer->cancel();
                            platform::withAnimation(toastSpring(), [flag] { flag.set(false); });
                        })
                        .onAppear([timer, flag, seconds] { timer->start(seconds, flag); })
                        // Hidden and shown again before the next update: the toast never left the screen, but
                        // it is a new presentation and gets its full time.
                        .onChange(flag.revision(), [timer, flag, seconds](const std::uint64_t&) {
                            if (flag.get()) timer->start(seconds, flag);
                        })
                        .onDisappear([timer, done] {
                            timer->cancel();
                            if (done) done();
                        });
    return platform::If(isPresenting.get(), shown.transition(transitionFor(toast.displayMode)));
}

AnyView AlertToastModifier::body() const {
    const bool presenting = isPresenting.get();
    AnyView layer = platform::ZStack({main().offset(0, offsetY)});
    // At most the screen's size (a window not yet given one sets no limit).
    const auto limit = [](double side) { return side > 0 ? std::optional<double>(side) : std::nullopt; };
    const platform::FlexibleFrame screen{.maxWidth = limit(screenSize->width), .maxHeight = limit(screenSize->height)};
    switch (alert().displayMode.kind) {
        case AlertToast::DisplayMode::Kind::alert:
            // The card sits in the middle of the screen, not of the content it was attached to.
            return content.overlay(
                layer.frame(screen).ignoresSafeArea().animation(toastSpring(), presenting));
        case AlertToast::DisplayMode::Kind::hud: {
            // Moved from the content's middle to its own height (plus `offsetY`) below the window's top, wherever
            // the content lies.
            const double shift = alertRect->size.height - hostRect->midY();
            return content.overlay(frameReader(hostRect).overlay(
                layer.frame(screen).offset(0, shift).animation(toastSpring(), presenting)));
        }
        case AlertToast::DisplayMode::Kind::banner:
            break;
    }
    return content.overlay(layer.animation(toastSpring(), presenting));
}

AnyView toast(AnyView content, platform::Binding<bool> isPresenting, double duration, bool tapToDismiss,
              double offsetY, std::function<AlertToast()> alert, std::function<void()> onTap,
              std::function<void()> completion) {
    return AlertToastModifier(std::move(content), std::move(isPresenting), duration, tapToDismiss, offsetY,
                              std::move(alert), std::move(onTap), std::move(completion));
}

}  // namespace vesk
