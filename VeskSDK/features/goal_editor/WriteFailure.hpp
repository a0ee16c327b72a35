#pragma once
// How the goal screens tell the customer how a write of theirs ended.
//
// - A write not done (refused, or its outcome could not be confirmed): the host's error notifier when it has one, else
//   the screen's own warning toast for two seconds. The error itself has already gone to the host's error logger with
//   the request that failed.
// - Where: by the showing that sent the write while it is up; else by the screen showing the write's record now (the
//   newest that listens to `OwnedWrite::toldToOwner`); else, no screen showing it, by the host's notifier alone.
// - A write whose earlier, unsettled try turns out done while the customer has changed what they entered since is
//   told with what it sent (`trNamed`): "Trip to Lisbon was created", never a plain "done" for input never sent.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/WriteOutcome.hpp"
#include "VeskSDK/ui/foundation/AnnounceOutcome.hpp"
#include "VeskSDK/viewmodel/OwnedWrite.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

// Call on the main thread with a write that was not done; the flags are those `writeFailureToast` shows its toasts
// under: `refusedFlag` for a refusal, `unconfirmedFlag` for an outcome that could not be confirmed.
void announceWriteFailure(const platform::State<bool>& refusedFlag, const platform::State<bool>& unconfirmedFlag,
                          WriteOutcome outcome);
platform::AnyView writeFailureToast(platform::AnyView content, const platform::State<bool>& refusedFlag,
                                    const platform::State<bool>& unconfirmedFlag, std::shared_ptr<Config> config);

// Tells how `write` ended where the customer is: `here()` while the showing that sent it is up; else the screen
// showing its record; else the host's notifier alone, in `announcement`'s words (no screen shows a toast).
void tellWhereTheCustomerIs(const OwnedWrite& write, WriteOutcome outcome, const std::function<void()>& here,
                            WriteAnnouncement announcement);

// Runs `gone` once `content` leaves: removed (as `onDisappear` hears) or with its window torn down, which views are not
// told of. A showing marked in a write (`OwnedWrite::sheetOpened`) goes with it, so no showing long gone still counts
// as the one up to tell the write's outcome.
platform::AnyView whenGone(platform::AnyView content, std::function<void()> gone);

// A toast (a warning when `isWarning`) showing `message` while it is not empty; it empties it when it goes.
platform::AnyView messageToast(platform::AnyView content, const platform::State<std::string>& message,
                               std::shared_ptr<Config> config, bool isWarning);

}  // namespace vesk
