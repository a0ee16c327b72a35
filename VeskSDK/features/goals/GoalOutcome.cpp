/*
 * Reports a goal change through the host's success or error notifier when one is set; otherwise it
 * raises the screen's toast flag, either at once or after a delay on the main queue.
 */
#include "VeskSDK/features/goals/GoalOutcome.hpp"

#include "VeskSDK/core/VeskDelegates.hpp"
#include "platform/runtime/MainQueue.hpp"

namespace vesk {

void announceGoalOutcome(const std::string& message, bool success, platform::State<bool> toastFlag, double delay) {
    auto& delegates = VeskDelegates::shared();
    // A set notifier takes the message, and the toast is then never raised.
    if (VeskNotifier notify = success ? delegates.successNotifier.get() : delegates.errorNotifier.get()) {
        notify(message);
        return;
    }
    if (delay <= 0) {
        toastFlag.set(true);
        return;
    }
    // A copy of the flag is captured, so it is set even if the caller's copy is gone.
    platform::MainQueue::shared().postAfter(platform::Seconds(delay), [toastFlag] { toastFlag.set(true); });
}

}  // namespace vesk
