#pragma once
// The transaction detail screen as a window shows it: the copy the window bound holds the live screen state and
// view model, so tests reach them through `live` once the screen has rendered. And the detail driven as the
// customer drives it inside a screen's preview sheet, with the rows that screen shows.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../../ui/foundation/FoundationFixtures.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/features/transactions/TransactionDetailViewImpl.hpp"
#include "TransactionFixtures.hpp"
#include "VeskSDK/features/transactions/TransactionTile.hpp"
#include "support/SettledWindow.hpp"
#include "support/TestServer.hpp"

namespace vesk::testing {

struct BoundDetailScreen : platform::View<BoundDetailScreen> {
    BoundDetailScreen(TransactionDetailViewImpl screen, std::shared_ptr<std::optional<TransactionDetailViewImpl>> live)
        : screen(std::move(screen)), live(std::move(live)) {}
    TransactionDetailViewImpl screen;
    std::shared_ptr<std::optional<TransactionDetailViewImpl>> live;
    platform::AnyView body() const {
        *live = screen;
        return screen;
    }
};

// The titles of the transaction rows in `window`, in the order of its tree.
inline std::vector<std::string> rowTitles(const FakeWindow& window) {
    std::vector<std::string> titles;
    for (const auto& tile : window.inspector.findAll([](const platform::Node& n) {
             return n.typeName() == platform::demangledTypeName(typeid(TransactionTile));
         }))
        titles.push_back(tile.text());
    return titles;
}

// In the transaction detail shown in `window`, cancels the transaction's open report as the customer does: Cancel
// report, then Yes in the confirmation, each tapped once it is on screen and takes input (a closed popup's content
// waits below the window). Returns once the write has been answered and applied.
inline void cancelReport(FakeWindow& window) {
    const auto shown = [&](const std::string& text) {
        const double height = window.window.size().height;
        return window.inspector.findAll([&](const platform::Node& n) {
            return n.text() == text && n.frame().minY() >= 0 && n.frame().maxY() <= height && n.frame().size.width > 0;
        });
    };
    for (const char* key : {"vesk_sdk_str_cancel_report", "vesk_sdk_str_yes_cancel"}) {
        platform::MainQueue::shared().runUntil([&] {
            window.settle();
            const auto views = shown(tr(key));
            return !views.empty() && views.back().isEnabled();
        });
        shown(tr(key)).back().tap();
        testsupport::settleWindow(window.window);
    }
}

// The list "SHOP 1" (its report open), "SHOP 2", "SHOP 3", each row's transaction, and the cancellation of row 1's
// report, answered with the brand "Cafe".
inline void answerForLateChange(testsupport::TestServer& server) {
    const platform::Json reported = transactionJson(1, {{"review", {{"status", "reported"}}}});
    server.on("GET", "/v1/transaction",
              testsupport::TestAnswer{
                  .body = envelope(platform::Json::array({reported, transactionJson(2), transactionJson(3)}))});
    server.on("GET", "/v1/transaction/1/", testsupport::TestAnswer{.body = envelope(reported)});
    server.on("GET", "/v1/transaction/2/", testsupport::TestAnswer{.body = envelope(transactionJson(2))});
    server.on("PUT", "/v1/transaction/1/",
              testsupport::TestAnswer{.body = envelope(transactionJson(
                                          1, {{"brand_name", "Cafe"}, {"review", {{"status", "closed"}}}}))});
}

// In `window`, whose list shows the rows "SHOP 1" (its report open) and "SHOP 2": row 1's preview cancels its report,
// whose answer is held back, and goes; `between` runs (the list read again, or not); row 2's preview opens; then
// `release` lets the held answer go. Returns the row titles once the screen has taken it, row 2's preview still up.
inline std::vector<std::string> lateChangeAfterAnotherPreview(FakeWindow& window, const std::function<void()>& between,
                                                              const std::function<void()>& release) {
    window.inspector.findText("SHOP 1").tap();
    window.settle();
    cancelReport(window);
    if (!window.inspector.dismissTopSheet()) return {"the first preview did not go"};
    window.settle();
    between();
    window.settle();
    window.inspector.findText("SHOP 2").tap();
    window.settle();
    if (window.inspector.presentations().size() != 1) return {"the second preview did not open"};
    release();
    window.settle();
    return rowTitles(window);
}

}  // namespace vesk::testing
