#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "VeskSDK/core/CoreFixtures.hpp"
#include "VeskSDK/entry/WriteRows.hpp"
#include "support/ManualTime.hpp"
#include "support/SettledRequests.hpp"

namespace vesk::testing {
namespace {

// A host with one manager over the local back end, whose screens are shown and closed as a host would.
class WriteRecordTable : public testsupport::KitTest {
protected:
    std::size_t writesSent(const WriteRow& row) const {
        const auto sent = server.requestsTo(row.path);
        return std::size_t(
            std::count_if(sent.begin(), sent.end(), [&](const auto& r) { return r.method == row.method; }));
    }
    void sendUntilHeld(const WriteRow& row, FakeWindow& window) {
        window.settle();
        row.send(window);
        window.settleUntil([&] { return server.heldCount() == 1; });
    }

    CleanSharedState cleanState;
    PinnedDeviceSettings settings;
    ManualTime time;
    testsupport::TestServer server;
    std::optional<VeskSDKManager> manager;
};

std::vector<WriteRow> everyWrite() {
    std::vector<WriteRow> rows;
    for (auto&& part : {budgetWriteRows(), goalWriteRows(), savingsWriteRows(), transactionWriteRows()})
        rows.insert(rows.end(), part.begin(), part.end());
    return rows;
}

// A write on its way is the customer's, not the screen's: the screen closed during the write and shown again, and a
// second showing of the same record beside the first, each show it on its way and send nothing; after a lost answer
// whose settling read failed too, the next tap reads the record before it sends anything.
TEST_F(WriteRecordTable, AWriteOnItsWayIsSeenByEveryShowingOfItsRecordAndALostOneIsReadBeforeItIsSentAgain) {
    const std::vector<WriteRow> rows = everyWrite();
    ASSERT_FALSE(rows.empty());
    for (const WriteRow& row : rows) {
        enum class Case { shownAgain, beside, lostThenTappedAgain };
        for (const Case c : {Case::shownAgain, Case::beside, Case::lostThenTappedAgain}) {
            const char* names[] = {"closed and shown again", "a second showing beside", "lost, then tapped again"};
            SCOPED_TRACE(row.name + ": " + names[int(c)]);
            server.reset();
            row.serve(server);
            manager.emplace(server.baseUrl(), "host.token", "c-1", std::nullopt);
            if (c == Case::shownAgain || c == Case::beside) {
                server.hold(row.method, row.path);
                std::optional<FakeWindow> first(std::in_place, row.show(*manager));
                sendUntilHeld(row, *first);
                if (c == Case::shownAgain) first.reset();  // the host closed the screen
                FakeWindow again(row.show(*manager));
                again.settle();
                EXPECT_TRUE(row.showsOnItsWay(again)) << "the write on its way is not shown";
                row.send(again);
                again.settle();
                EXPECT_EQ(writesSent(row), 1u);
                server.release(row.method, row.path);
                again.settle();
                if (first) first->settle();
            } else {
                FakeWindow window(row.show(*manager));
                window.settle();
                // The read that settles the write fails from the moment the write arrives: the screen may need that
                // record read before it sends (money added over the goal as read).
                server.on(row.method, row.path, [&](const testsupport::RecordedRequest&) {
                    server.on("GET", row.settlingPath, testsupport::TestAnswer{.status = 500, .body = "{}"});
                    return testsupport::TestAnswer{.dropConnection = true};
                });
                row.send(window);
                window.settle();
                ASSERT_EQ(writesSent(row), 1u);
                row.serve(server);
                const std::size_t before = server.requestCount();
                row.send(window);
                window.settle();
                const std::vector<testsupport::RecordedRequest> all = server.requests();
                const auto since = all.begin() + std::ptrdiff_t(before);
                const auto read = std::find_if(since, all.end(), [&](const auto& r) {
                    return r.method == "GET" && r.path() == row.settlingPath;
                });
                const auto write = std::find_if(since, all.end(), [&](const auto& r) {
                    return r.method == row.method && r.path() == row.path;
                });
                EXPECT_NE(read, all.end()) << "the record was not read again";
                EXPECT_LT(read - since, write - since) << "sent again before the record was read";
            }
            testsupport::endAtRest();
            manager.reset();
        }
    }
}

}  // namespace
}  // namespace vesk::testing
