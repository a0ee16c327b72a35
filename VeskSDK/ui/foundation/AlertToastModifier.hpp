#pragma once
// Shows a toast over a view while a flag the caller owns is true, and hides it again after `duration` seconds or
// at a tap. Each presentation (the toast coming on screen) starts its own timer; hiding the toast ends it, so a
// toast shown again always gets its full time, even when it was hidden and shown again within one turn.
#include <functional>
#include <memory>

#include "VeskSDK/ui/foundation/AlertToast.hpp"
#include "platform/runtime/MainQueue.hpp"
#include "platform/ui/Binding.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct AlertToastModifier : platform::View<AlertToastModifier> {
    // The pending automatic dismissal of the current presentation.
    struct DismissTimer {
        platform::WorkItem item;
        void start(double seconds, platform::Binding<bool> isPresenting);
        void cancel();
    };

    AlertToastModifier(platform::AnyView content, platform::Binding<bool> isPresenting, double duration,
                       bool tapToDismiss, double offsetY, std::function<AlertToast()> alert,
                       std::function<void()> onTap, std::function<void()> completion);

    platform::AnyView content;
    platform::Binding<bool> isPresenting;
    platform::State<double> duration;   // 0 or less (or not a number): no automatic dismissal
    platform::State<bool> tapToDismiss;
    double offsetY;
    std::function<AlertToast()> alert;
    std::function<void()> onTap;
    std::function<void()> completion;
    platform::State<std::shared_ptr<DismissTimer>> workItem;
    // Window frames measured on screen: the content's, and the shown HUD's (the HUD is placed from both).
    platform::State<platform::Rect> hostRect;
    platform::State<platform::Rect> alertRect;
    platform::Environment<platform::Size> screenSize{&platform::EnvironmentValues::windowSize};

    platform::AnyView body() const;
    // The toast view laid over the content, or nothing while hidden.
    platform::AnyView main() const;
};

// `view.toast(isPresenting:duration:tapToDismiss:offsetY:alert:onTap:completion:)`.
platform::AnyView toast(platform::AnyView content, platform::Binding<bool> isPresenting, double duration,
                        bool tapToDismiss, double offsetY, std::function<AlertToast()> alert,
                        std::function<void()> onTap = nullptr, std::function<void()> completion = nullptr);

}  // namespace vesk
