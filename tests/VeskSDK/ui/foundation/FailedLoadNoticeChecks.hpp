#pragma once
// The table every screen family runs for its failed loads: a read answered 500 with an error envelope, or not at all,
// is told to the customer once, through the host's error notifier when one is installed, else the screen's warning
// toast; the view model counts the one failure.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../../core/CoreFixtures.hpp"
#include "FoundationFixtures.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/core/VeskDelegates.hpp"
#include "support/TestServer.hpp"

namespace vesk::testing {

// The host's error notifier for one case: installed when asked (else none), what it heard in `failures`.
struct HostErrorNotifier : CapturedNotices {
    explicit HostErrorNotifier(bool installed) : CapturedNotices(false, installed) {}
};

// A screen's view model: its `viewModel` owner, or, for an embeddable chart that keeps one per period,
// `viewModel()`.
template <class Screen>
auto viewModelOf(const Screen& screen) {
    if constexpr (requires { screen.viewModel(); })
        return screen.viewModel();
    else
        return screen.viewModel.wrappedValue();
}

// `fail(answer)` scripts the screen's one failing read; `make()` builds the screen; `run(done)` runs the main queue
// until `done` holds. The screen's view model is read through `viewModel` (or `viewModel()`).
template <class Screen>
void expectFailedLoadsToldOnce(const std::function<void(const testsupport::TestAnswer&)>& fail,
                               const std::function<Screen()>& make,
                               const std::function<void(const std::function<bool()>&)>& run) {
    struct Case {
        const char* name;
        testsupport::TestAnswer answer;
        bool withNotifier;
    };
    const std::vector<Case> cases = {
        {"500 with an error envelope", {.status = 500, .body = R"({"message":"down"})"}, false},
        {"404 with an error envelope", {.status = 404, .body = R"({"message":"not found"})"}, true},
        {"dropped connection", {.body = R"({"message":"ok"})", .dropConnection = true}, false},
    };
    const std::string failed = tr("vesk_sdk_str_network_request_failed");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HostErrorNotifier host(c.withNotifier);
        const std::vector<std::string>& notified = host.failures;
        fail(c.answer);
        const Screen screen = make();
        FakeWindow window(screen);
        // Until the failure is counted and told (the screen hears of the count on a later pass).
        const auto model = viewModelOf(screen);
        run([&] {
            window.settle();
            const bool told = c.withNotifier ? !notified.empty() : window.inspector.countText(failed) > 0;
            return *model->failedLoads > 0 && !*model->loading && told;
        });
        window.settle();
        EXPECT_EQ(*model->failedLoads, 1);
        EXPECT_EQ(window.inspector.countText(failed), c.withNotifier ? 0u : 1u);
        EXPECT_EQ(notified, c.withNotifier ? std::vector<std::string>{failed} : std::vector<std::string>{});
    }
}

}  // namespace vesk::testing
