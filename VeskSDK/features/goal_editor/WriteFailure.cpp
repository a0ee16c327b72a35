/*
 * Tells the customer about writes that were not done. `announceWriteFailure` passes the outcome to
 * `announceWrite` with callbacks that raise one of two flags. `writeFailureToast` layers a
 * two-second warning toast for each flag over the content.
 */
#include "VeskSDK/features/goal_editor/WriteFailure.hpp"

#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/ui/foundation/AlertToast.hpp"
#include "VeskSDK/ui/foundation/AlertToastModifier.hpp"
#include "VeskSDK/ui/foundation/AnnounceOutcome.hpp"

namespace vesk {

void announceWriteFailure(const platform::State<bool>& refusedFlag, const platform::State<bool>& unconfirmedFlag,
                          WriteOutcome outcome) {
    // Copies of the state are held because the callbacks may run after this call returns.
    const platform::State<bool> refused = refusedFlag;
    const platform::State<bool> unconfirmed = unconfirmedFlag;
    announceWrite(outcome, {.refusedMessage = tr("vesk_sdk_str_network_request_failed"),
                            .showRefused = [refused] { refused.set(true); },
                            .showUnconfirmed = [unconfirmed] { unconfirmed.set(true); }});
}

platform::AnyView writeFailureToast(platform::AnyView content, const platform::State<bool>& refusedFlag,
                                    const platform::State<bool>& unconfirmedFlag, std::shared_ptr<Config> config) {
    // The refusal toast wraps the content first, and the unconfirmed toast wraps that result. Both
    // last 2.0 seconds, and each shows while its own flag is set.
    content = toast(std::move(content), refusedFlag.binding(), 2.0, true, 0, [config] {
        return AlertToast(tr("vesk_sdk_str_network_request_failed"), config, true);
    });
    return toast(std::move(content), unconfirmedFlag.binding(), 2.0, true, 0, [config] {
        return AlertToast(tr("vesk_sdk_str_outcome_unconfirmed"), config, true);
    });
}

}  // namespace vesk
