#pragma once
// How the goal editor's screens tell the customer that a goal was not created or not saved, or that it could not be
// confirmed whether it was: the host's error notifier when it has one, else the screen's own warning toast for two
// seconds. The error itself has already gone to the host's error logger with the request that failed.
#include <memory>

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

}  // namespace vesk
