#include "VeskSDK/ui/foundation/FailedLoadNotice.hpp"

#include <optional>
#include <utility>

#include "VeskSDK/core/AnnounceOutcome.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/ui/foundation/AlertToastModifier.hpp"
#include "platform/ui/Environment.hpp"

namespace vesk {
namespace {

// The warning toast of the page a view is on: the outermost announcer's, which the announcers of the components
// embedded in its page raise instead of showing one of their own. A sheet or cover is a page of its own.
struct PageNoticeKey {
    using Value = std::optional<platform::Binding<bool>>;
    static Value defaultValue() { return std::nullopt; }
    static constexpr bool withinPresentation = true;
};

struct FailedLoadAnnouncer : platform::View<FailedLoadAnnouncer> {
    FailedLoadAnnouncer(platform::AnyView content, int failedLoads, platform::Binding<bool> shown,
                        std::shared_ptr<Config> config)
        : content(std::move(content)), failedLoads(failedLoads), shown(std::move(shown)), config(std::move(config)) {}

    platform::Environment<PageNoticeKey::Value> pageNotice{platform::EnvironmentKey<PageNoticeKey>{}};
    platform::AnyView content;
    int failedLoads;
    platform::Binding<bool> shown;
    std::shared_ptr<Config> config;

    platform::AnyView body() const {
        const PageNoticeKey::Value& page = *pageNotice;
        const platform::Binding<bool> notice = page ? *page : shown;
        platform::AnyView inner = content.environment(platform::EnvironmentKey<PageNoticeKey>{},
                                                      PageNoticeKey::Value(notice));
        // One toast per page, however many of its components' reads fail.
        if (!page) {
            inner = toast(std::move(inner), shown, 2.0, true, 0, [config = config] {
                return AlertToast(tr("vesk_sdk_str_network_request_failed"), config, true);
            });
        }
        return inner.onChange(failedLoads, [notice](const int& count) {
            // A screen that moves to a fresh view model (a chart given a new period) reads a count back at 0: no
            // news.
            if (count > 0)
                announceOutcome(false, tr("vesk_sdk_str_network_request_failed"), [notice] { notice.set(true); });
        });
    }
};

}  // namespace

platform::AnyView announcingFailedLoads(platform::AnyView content, int failedLoads, platform::State<bool> shown,
                                        std::shared_ptr<Config> config) {
    return FailedLoadAnnouncer(std::move(content), failedLoads, shown.binding(), std::move(config));
}

}  // namespace vesk
