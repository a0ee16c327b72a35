#pragma once
// The check every screen with a list of transactions runs for an answer that comes without its rows, on the first
// load and on a reload over rows shown: the read failed, it is no empty list. The rows shown stay (none shown: the
// sample rows' failed look, never the empty state), the customer is told once, the host hears of it once as a
// data-validation error, and redraws ask for nothing more.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../../ui/foundation/BoundScreen.hpp"
#include "../../ui/foundation/FoundationFixtures.hpp"
#include "TransactionFixtures.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/features/transactions/TransactionTile.hpp"
#include "VeskSDK/model/VeskTransaction.hpp"
#include "VeskSDK/viewmodel/Read.hpp"

namespace vesk::testing {

template <class Screen>
struct RowsWithoutData {
    std::function<Screen()> make;
    // Asks the open screen's view model for its rows again; returns once the answer is applied.
    std::function<void(const Screen&)> reload;
    // The rows' read of the screen's view model.
    std::function<const Read<std::vector<VeskTransaction>>&(const Screen&)> read;
    std::string emptyState;  // what only an empty answer shows
    platform::Size size = {390, 844};
};

// `settle` lets every request on its way arrive and its answer be applied.
template <class Screen>
void expectRowsWithoutDataFailTheRead(testsupport::TestServer& server, ErrorCapture& errors,
                                      const std::function<void()>& settle, const RowsWithoutData<Screen>& screen) {
    struct Case {
        const char* name;
        bool rowsFirst;  // the screen shows rows when the answer without them comes
        std::size_t rowsShown;
    };
    const Case cases[] = {{"first load", false, 0}, {"reload over rows", true, 3}};
    const std::string noRows = R"({"message":"ok","data":null})";
    const std::string told = tr("vesk_sdk_str_network_request_failed");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.on("GET", "/v1/transaction", testsupport::TestAnswer{.body = c.rowsFirst ? page({1, 2, 3}) : noRows});
        auto live = std::make_shared<std::optional<Screen>>();
        FakeWindow window(BoundScreen<Screen>(screen.make(), live), screen.size);
        const auto showUntil = [&](const std::string& text) {
            testsupport::settleUntil([&] {
                window.settle();
                return window.inspector.countText(text) > 0;
            });
        };
        if (c.rowsFirst) {
            showUntil("SHOP 3");
            server.on("GET", "/v1/transaction", testsupport::TestAnswer{.body = noRows});
            screen.reload(**live);
        }
        showUntil(told);
        const std::size_t asked = server.requestsTo("/v1/transaction").size();
        for (int redraw = 0; redraw < 3; ++redraw) {
            settle();
            window.settle();
        }
        std::size_t rows = 0;
        for (int id = 1; id <= 3; ++id) rows += window.inspector.countText("SHOP " + std::to_string(id));
        EXPECT_EQ(rows, c.rowsShown);
        const Read<std::vector<VeskTransaction>>& read = screen.read(**live);
        EXPECT_TRUE(read.failed());
        EXPECT_EQ(failedLook(read), c.rowsShown == 0);
        EXPECT_EQ(window.inspector.count<TransactionTile>(), c.rowsShown == 0 ? 2u : c.rowsShown);
        EXPECT_EQ(window.inspector.countText(screen.emptyState), 0u);
        EXPECT_EQ(window.inspector.countText(told), 1u);
        EXPECT_EQ(server.requestsTo("/v1/transaction").size(), asked);
        ASSERT_EQ(errors.errors().size(), 1u);
        EXPECT_EQ(errors.errors()[0]->message(), tr("vesk_sdk_str_data_validation_failed"));
        errors.clear();
    }
}

}  // namespace vesk::testing
