#include "VeskSDK/features/goal_editor/WriteFailure.hpp"

#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/ui/foundation/AlertToast.hpp"
#include "VeskSDK/ui/foundation/AlertToastModifier.hpp"
#include "VeskSDK/ui/foundation/AnnounceOutcome.hpp"

namespace vesk {

void announceWriteFailure(const platform::State<bool>& toastFlag) {
    const platform::State<bool> flag = toastFlag;
    announceOutcome(false, tr("vesk_sdk_str_network_request_failed"), [flag] { flag.set(true); });
}

platform::AnyView writeFailureToast(platform::AnyView content, const platform::State<bool>& toastFlag,
                                    std::shared_ptr<Config> config) {
    return toast(std::move(content), toastFlag.binding(), 2.0, true, 0, [config] {
        return AlertToast(tr("vesk_sdk_str_network_request_failed"), config, true);
    });
}

}  // namespace vesk
