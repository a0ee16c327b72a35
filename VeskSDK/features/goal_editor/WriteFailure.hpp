#pragma once
// How the goal editor's screens tell the customer that a goal was not created or not saved: the host's error
// notifier when it has one, else the screen's own warning toast for two seconds. The error itself has already
// gone to the host's error logger with the request that failed.
#include <memory>

#include "VeskSDK/config/Config.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

// Call on the main thread; `toastFlag` is the flag `writeFailureToast` shows the toast under.
void announceWriteFailure(const platform::State<bool>& toastFlag);
platform::AnyView writeFailureToast(platform::AnyView content, const platform::State<bool>& toastFlag,
                                    std::shared_ptr<Config> config);

}  // namespace vesk
