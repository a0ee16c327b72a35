/*
 * Sends the end of a write either to the host's notifier held in VeskDelegates or to a toast
 * closure from the screen. When a delay is given, the toast goes through the main queue.
 */
#include "VeskSDK/core/AnnounceOutcome.hpp"

#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/core/VeskDelegates.hpp"
#include "platform/runtime/MainQueue.hpp"

namespace vesk {

void announceOutcome(bool succeeded, const std::string& message, std::function<void()> showToast,
                     std::optional<double> toastDelay) {
    VeskDelegates& delegates = VeskDelegates::shared();
    // An installed notifier takes over entirely: the toast is neither shown nor scheduled.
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

void announceWrite(WriteOutcome outcome, WriteAnnouncement a) {
    switch (outcome) {
        case WriteOutcome::done: announceOutcome(true, a.doneMessage, std::move(a.showDone), a.toastDelay); return;
        case WriteOutcome::refused:
            announceOutcome(false, a.refusedMessage, std::move(a.showRefused), a.toastDelay);
            return;
        case WriteOutcome::unconfirmed:
            // An unconfirmed outcome counts as a failure, so it reaches the error notifier with
            // the kit's localized text.
            announceOutcome(false, tr("vesk_sdk_str_outcome_unconfirmed"), std::move(a.showUnconfirmed), a.toastDelay);
            return;
    }
}

}  // namespace vesk
