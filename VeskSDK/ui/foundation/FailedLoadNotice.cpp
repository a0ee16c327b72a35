#include "VeskSDK/ui/foundation/FailedLoadNotice.hpp"

#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/ui/foundation/AlertToastModifier.hpp"
#include "VeskSDK/ui/foundation/AnnounceOutcome.hpp"

namespace vesk {

platform::AnyView announcingFailedLoads(platform::AnyView content, int failedLoads, platform::State<bool> shown,
                                        std::shared_ptr<Config> config) {
    platform::AnyView withToast = toast(std::move(content), shown.binding(), 2.0, true, 0, [config] {
        return AlertToast(tr("vesk_sdk_str_network_request_failed"), config, true);
    });
    return withToast.onChange(failedLoads, [shown](const int& count) {
        // A screen that moves to a fresh view model (a chart given a new period) reads a count back at 0: no news.
        if (count > 0)
            announceOutcome(false, tr("vesk_sdk_str_network_request_failed"), [shown] { shown.set(true); });
    });
}

}  // namespace vesk
