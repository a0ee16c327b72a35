#pragma once
// How a screen tells the customer that a write of theirs ended: through the host's success or
// error notifier when the host installed one, else with the screen's own toast.
#include <functional>
#include <optional>
#include <string>

#include "VeskSDK/core/WriteOutcome.hpp"

namespace vesk {

// `message` is shown as it is (localize it first). `showToast` raises the screen's toast; it runs on the main queue,
// `toastDelay` seconds later when given (a sheet closing first), else at once. Call it on the main thread.
void announceOutcome(bool succeeded, const std::string& message, std::function<void()> showToast,
                     std::optional<double> toastDelay = std::nullopt);

// How a write ended, told as announceOutcome tells it: done with `doneMessage`, refused with `refusedMessage`, and an
// outcome that could not be confirmed with the kit's own words through the error notifier, or `showUnconfirmed`.
struct WriteAnnouncement {
    std::string doneMessage = {};
    std::function<void()> showDone = nullptr;
    std::string refusedMessage = {};
    std::function<void()> showRefused = nullptr;
    std::function<void()> showUnconfirmed = nullptr;
    std::optional<double> toastDelay = std::nullopt;
};
void announceWrite(WriteOutcome outcome, WriteAnnouncement announcement);

}  // namespace vesk
