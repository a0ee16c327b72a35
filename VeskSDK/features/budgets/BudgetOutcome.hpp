#pragma once
// The toasts through which the budget screens tell the customer of an outcome when the host has no notifier.
#include <memory>
#include <string>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/AnnounceOutcome.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/ui/foundation/AlertToast.hpp"
#include "VeskSDK/ui/foundation/AlertToastModifier.hpp"
#include "platform/ui/State.hpp"

namespace vesk {

// The toast of one outcome: 2 s, dismissed by a tap, lowering `flag` when it goes.
inline platform::AnyView outcomeToast(platform::AnyView content, const platform::State<bool>& flag, const char* key,
                                      bool isWarning, const std::shared_ptr<Config>& config) {
    return toast(std::move(content), flag.binding(), 2.0, true, 0,
                 [config, key, isWarning] { return AlertToast(tr(key), config, isWarning); });
}

// A save of the category budgets, told with the flags of the screen's toasts.
inline void announceBudgetUpdate(WriteOutcome outcome, const platform::State<bool>& doneFlag,
                                 const platform::State<bool>& refusedFlag,
                                 const platform::State<bool>& unconfirmedFlag) {
    announceWrite(outcome, {.doneMessage = tr("vesk_sdk_str_budgets_updated_successfully"),
                            .showDone = [flag = doneFlag] { flag.set(true); },
                            .refusedMessage = tr("vesk_sdk_str_budgets_not_updated"),
                            .showRefused = [flag = refusedFlag] { flag.set(true); },
                            .showUnconfirmed = [flag = unconfirmedFlag] { flag.set(true); }});
}

}  // namespace vesk
