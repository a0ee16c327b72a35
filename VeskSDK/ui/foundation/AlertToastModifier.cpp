#include "VeskSDK/ui/foundation/AlertToastModifier.hpp"

#include "platform/ui/Animation.hpp"
#include "platform/ui/Group.hpp"
#include "platform/ui/Spacer.hpp"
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
    AnyView shown = AnyView(toast)
                        .onTapGesture([timer, flag, tapped, dismissOnTap] {
                            if (tapped) tapped();
                            if (!dismissOnTap) return;
                            timer->cancel();
                            platform::withAnimation(toastSpring(), [flag] { flag.set(false); });
                        })
                        .onAppear([timer, flag, seconds] { timer->start(seconds, flag); })
                        .onDisappear([timer, done] {
                            timer->cancel();
                            if (done) done();
                        });
    return platform::If(isPresenting.get(), shown.transition(transitionFor(toast.displayMode)));
}

AnyView AlertToastModifier::body() const {
    AnyView layer = main();
    const bool presenting = isPresenting.get();
    switch (alert().displayMode.kind) {
        case AlertToast::DisplayMode::Kind::hud:
            // The capsule sits near the top of the content, `offsetY` lower.
            return content.overlay(
                platform::VStack({layer, platform::Spacer()}).offset(0, offsetY).animation(toastSpring(), presenting));
        case AlertToast::DisplayMode::Kind::alert:
        case AlertToast::DisplayMode::Kind::banner:
            break;
    }
    return content.overlay(platform::ZStack({layer}).offset(0, offsetY).animation(toastSpring(), presenting));
}

AnyView toast(AnyView content, platform::Binding<bool> isPresenting, double duration, bool tapToDismiss,
              double offsetY, std::function<AlertToast()> alert, std::function<void()> onTap,
              std::function<void()> completion) {
    return AlertToastModifier(std::move(content), std::move(isPresenting), duration, tapToDismiss, offsetY,
                              std::move(alert), std::move(onTap), std::move(completion));
}

}  // namespace vesk
