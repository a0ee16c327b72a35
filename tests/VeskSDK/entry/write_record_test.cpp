#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "VeskSDK/core/CoreFixtures.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/entry/WriteRows.hpp"
#include "support/ManualTime.hpp"
#include "support/SettledRequests.hpp"

namespace vesk::testing {
namespace {

// A host with one entry object over the local back end (the row's: VeskSDKManager, or its Objective-C twin), whose
// screens are shown and closed as a host would.
class WriteRecordTable : public WriteRowHost {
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
    // The row's screen, made by its entry object's factory.
    void show(std::optional<FakeWindow>& window, const WriteRow& row) {
        if (row.showObjc) {
            window.emplace(row.showObjc(*objcManager));
        } else {
            window.emplace(row.show(*manager));
        }
    }
    // The customer taps again after an outcome that was not known: the record is read before anything is sent.
    void tapAgainReadsFirst(const WriteRow& row, FakeWindow& window) {
        row.serve(server);
        const std::size_t before = server.requestCount();
        row.send(window);
        window.settle();
        const std::vector<testsupport::RecordedRequest> all = server.requests();
        const auto since = all.begin() + std::ptrdiff_t(before);
        const auto read = std::find_if(
            since, all.end(), [&](const auto& r) { return r.method == "GET" && r.path() == row.settlingPath; });
        const auto write =
            std::find_if(since, all.end(), [&](const auto& r) { return r.method == row.method && r.path() == row.path; });
        EXPECT_NE(read, all.end()) << "the record was not read again";
        EXPECT_LT(read - since, write - since) << "sent again before the record was read";
    }
};

// A write on its way is the customer's, not the screen's: the screen closed during the write and shown again, and a
// second showing of the same record beside the first, each show it on its way and send nothing; after a lost answer
// whose settling read failed too, the next tap reads the record before it sends anything.
TEST_F(WriteRecordTable, AWriteOnItsWayIsSeenByEveryShowingOfItsRecordAndALostOneIsReadBeforeItIsSentAgain) {
    const std::vector<WriteRow> rows = everyWriteRow();
    ASSERT_FALSE(rows.empty());
    for (const WriteRow& row : rows) {
        enum class Case { shownAgain, beside, lostThenTappedAgain };
        for (const Case c : {Case::shownAgain, Case::beside, Case::lostThenTappedAgain}) {
            const char* names[] = {"closed and shown again", "a second showing beside", "lost, then tapped again"};
            SCOPED_TRACE(row.name + ": " + names[int(c)]);
            server.reset();
            row.serve(server);
            start(row);
            if (c == Case::shownAgain || c == Case::beside) {
                server.hold(row.method, row.path);
                std::optional<FakeWindow> first;
                show(first, row);
                sendUntilHeld(row, *first);
                if (c == Case::shownAgain) first.reset();  // the host closed the screen
                std::optional<FakeWindow> again;
                show(again, row);
                again->settle();
                EXPECT_TRUE(row.showsOnItsWay(*again)) << "the write on its way is not shown";
                row.send(*again);
                again->settle();
                EXPECT_EQ(writesSent(row), 1u);
                server.release(row.method, row.path);
                again->settle();
                if (first) first->settle();
            } else {
                std::optional<FakeWindow> window;
                show(window, row);
                window->settle();
                if (row.open) row.open(*window);
                // The read that would settle the write fails from the write on: the reads of the screen that
                // sends it (a sheet that reads the record as it opens) were answered.
                server.on(row.method, row.path, [this, &row](const testsupport::RecordedRequest&) {
                    server.on("GET", row.settlingPath, testsupport::TestAnswer{.status = 500, .body = "{}"});
                    return testsupport::TestAnswer{.dropConnection = true};
                });
                row.send(*window);
                window->settle();
                ASSERT_EQ(writesSent(row), 1u);
                tapAgainReadsFirst(row, *window);
            }
            testsupport::endAtRest();
            manager.reset();
            objcManager.reset();
        }
    }
}

// A gateway's page (a 502 or a 504 in HTML: a proxy that gave up while the back end went on) is not the back end's
// refusal. Over a write the back end made, whose settling read cannot show it yet, the customer is not told it was
// refused (it could not be confirmed), and the next tap reads the record before anything is sent again. Over a write it
// did not make, the customer is told only once the record has been read.
TEST_F(WriteRecordTable, AGatewaysPageLeavesTheOutcomeToAReadOfTheRecord) {
    const std::vector<WriteRow> rows = everyWriteRow();
    for (const WriteRow& row : rows) {
        for (const int status : {502, 504}) {
            for (const bool made : {true, false}) {
                SCOPED_TRACE(row.name + ": " + std::to_string(status) + (made ? ", made" : ", not made"));
                server.reset();
                row.serve(server);
                start(row);
                std::optional<FakeWindow> window;
                show(window, row);
                window->settle();
                if (row.open) row.open(*window);
                CapturedNotices notices(true, true);
                const testsupport::TestAnswer page{
                    .status = status,
                    .body = "<html><head><title>" + std::to_string(status) + "</title></head><body>Gateway</body></html>",
                    .contentType = "text/html"};
                // From the write on, the record reads as the back end holds it: not yet showing a write it made (its
                // read fails), or as before a write it did not make, that read held so the test sees it running.
                server.on(row.method, row.path, [this, &row, page, made](const testsupport::RecordedRequest&) {
                    if (made) {
                        server.on("GET", row.settlingPath, testsupport::TestAnswer{.status = 500, .body = "{}"});
                    } else {
                        server.hold("GET", row.settlingPath);
                    }
                    return page;
                });
                row.send(*window);
                if (made) {
                    window->settle();
                    time.advance(0.25);  // a popup's or a sheet's outcome waits for it to have slid away
                    window->settle();
                    ASSERT_EQ(writesSent(row), 1u);
                    // Told once, as unconfirmed: never as refused (the screen may also say its reload failed).
                    EXPECT_TRUE(notices.successes.empty());
                    EXPECT_TRUE(notices.failureHeard(tr("vesk_sdk_str_outcome_unconfirmed")))
                        << ::testing::PrintToString(notices.failures);
                    tapAgainReadsFirst(row, *window);
                } else {
                    window->settle();  // at rest but for the read held
                    ASSERT_EQ(writesSent(row), 1u);
                    EXPECT_GE(server.heldCount(), 1u) << "the record was not read";
                    EXPECT_FALSE(notices.heardAny()) << "told before the record was read";
                    server.release("GET", row.settlingPath);
                    window->settle();
                    time.advance(0.25);
                    window->settle();
                    EXPECT_TRUE(notices.heardAny()) << "not told after the record was read";
                    EXPECT_EQ(writesSent(row), 1u);
                }
                testsupport::endAtRest();
                manager.reset();
                objcManager.reset();
            }
        }
    }
}

}  // namespace
}  // namespace vesk::testing
