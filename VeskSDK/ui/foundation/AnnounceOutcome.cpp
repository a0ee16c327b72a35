/*
 * Sends the message to the host's notifier for this outcome when one is set, and then shows no
 * toast. Otherwise it shows the toast, after toastDelay seconds on the main queue when a delay is
 * given.
 */
#include "VeskSDK/ui/foundation/AnnounceOutcome.hpp"

#include "VeskSDK/core/VeskDelegates.hpp"
#include "platform/runtime/MainQueue.hpp"

namespace vesk {

void announceOutcome(bool succeeded, const std::string& message, std::function<void()> showToast,
                     std::optional<double> toastDelay) {
    VeskDelegates& delegates = VeskDelegates::shared();
    if (VeskNotifier notify = succeeded ? delegates.successNotifier.get() : delegates.errorNotifier.get()) {
        notify(message);
        return;
    }
    if (!showToast) return;
    if (toastDelay) {
        platform::MainQueue::shared().postAfter(platform::Seconds(*toastDelay), std::move(showToast));
    } else {
        showToast();
    }
}

}  // namespace vesk
