#pragma once
// How a screen tells the customer that a write of theirs was not done: the host's error notifier when it has one, else
// the screen's own warning toast for two seconds. The error itself has already gone to the host's error logger with
// the request that failed. Where it is told (the showing that sent it, the screen showing its record, the host) is
// the write's rule (`OwnedWrite::tell`).
#include <memory>
#include <string>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/WriteOutcome.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

// Call on the main thread with a write that was not done; the flags are those `writeFailureToast` shows its toasts
// under: `refusedFlag` for a refusal, `unconfirmedFlag` for an outcome that could not be confirmed.
void announceWriteFailure(const platform::State<bool>& refusedFlag, const platform::State<bool>& unconfirmedFlag,
                          WriteOutcome outcome);
platform::AnyView writeFailureToast(platform::AnyView content, const platform::State<bool>& refusedFlag,
                                    const platform::State<bool>& unconfirmedFlag, std::shared_ptr<Config> config);

// A toast (a warning when `isWarning`) showing `message` while it is not empty; it empties it when it goes. A write
// told with what it sent (`trNamed`: "Trip to Lisbon was created") says so in one.
platform::AnyView messageToast(platform::AnyView content, const platform::State<std::string>& message,
                               std::shared_ptr<Config> config, bool isWarning);

}  // namespace vesk
