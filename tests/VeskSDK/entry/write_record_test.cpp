#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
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

// Told done once: by the host's notifier, or on the screen that sent it where that is how it tells (a flow's stage).
void expectToldDoneOnce(const WriteRow& row, const CapturedNotices& notices, FakeWindow& window) {
    const std::size_t onScreen = row.showsDone && row.showsDone(window) ? 1 : 0;
    EXPECT_EQ(notices.successes.size() + onScreen, 1u) << ::testing::PrintToString(notices.successes);
}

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
    // The first screen over the row's record beside the one the write is sent from, drawn and listening.
    void showOver(std::optional<FakeWindow>& window, const WriteRow& row) {
        const OverScreen& over = row.over.front();
        if (row.showObjc) {
            window.emplace(over.showObjc(*objcManager));
        } else {
            window.emplace(over.show(*manager));
        }
        window->settle();
    }
    // The row's screen and a second screen over its record, each drawn; the customer's notices captured from then on.
    struct Shown {
        std::optional<FakeWindow> window;
        std::optional<FakeWindow> over;
    };
    void showBoth(Shown& shown, const WriteRow& row) {
        row.serve(server);
        start(row);
        show(shown.window, row);
        shown.window->settle();
        if (row.open) row.open(*shown.window);
        showOver(shown.over, row);
    }
    // The row's write answered by `answer`, the request kept in `sent`.
    void answerWriteWith(const WriteRow& row, testsupport::TestAnswer answer,
                         std::shared_ptr<std::optional<testsupport::RecordedRequest>> sent) {
        server.on(row.method, row.path, [sent, answer](const testsupport::RecordedRequest& request) {
            *sent = request;
            return answer;
        });
    }
    // Shown at rest, the toasts gone.
    void closeUp(Shown& shown) {
        time.advance(3);
        settleBoth(*shown.window, *shown.over);
    }

    // The back end makes the row's write but does not show it yet; the write is answered by `answer`. Sent once, it is
    // told once that it could not be confirmed. Once the customer is back at its control, the back end shows it as
    // `showing` has it (given the request as it arrived), and the customer taps: it is told done once, and never sent
    // again.
    void madeButShownLater(const WriteRow& row, const testsupport::TestAnswer& answer,
                           const std::function<void(const testsupport::RecordedRequest&)>& showing) {
        ASSERT_TRUE(row.made);
        const std::string unconfirmed = tr("vesk_sdk_str_outcome_unconfirmed");
        server.reset();
        Shown shown;
        showBoth(shown, row);
        CapturedNotices notices(true, true);
        auto sent = std::make_shared<std::optional<testsupport::RecordedRequest>>();
        answerWriteWith(row, answer, sent);
        row.send(*shown.window);
        settleBoth(*shown.window, *shown.over);
        ASSERT_EQ(writesSent(row), 1u);
        ASSERT_TRUE(*sent);
        EXPECT_TRUE(notices.successes.empty()) << ::testing::PrintToString(notices.successes);
        EXPECT_EQ(notices.failures, std::vector<std::string>{unconfirmed});

        tapAgainAfter(row, *shown.window, [&] { showing(**sent); });
        settleBoth(*shown.window, *shown.over);
        EXPECT_EQ(writesSent(row), 1u) << "sent again";
        expectToldDoneOnce(row, notices, *shown.window);
        EXPECT_EQ(notices.failures, std::vector<std::string>{unconfirmed});
        closeUp(shown);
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

// A gateway's answer over a write the back end made but shows only a moment later (a 504 page, or a 502 or a 504 in
// JSON, which reads like the back end's own envelope): the read right after the answer does not show the write yet,
// which proves nothing. The customer is told once that it could not be confirmed, never that it was refused (nor in
// the gateway's words). When they tap again the record shows the write: it is told done, once, and never sent twice.
// A second screen over the record is drawn and listening all along.
TEST_F(WriteRecordTable, AWriteAGatewayAnsweredForIsToldUnconfirmedAndNeverSentTwice) {
    const std::vector<std::pair<std::string, testsupport::TestAnswer>> answers = {
        {"a 504 page",
         {.status = 504, .body = "<html><body>Gateway Timeout</body></html>", .contentType = "text/html"}},
        {"a 502 in JSON", {.status = 502, .body = R"({"message":"upstream connect error"})"}},
        {"a 504 in JSON", {.status = 504, .body = R"({"message":"upstream request timeout"})"}},
    };
    for (const WriteRow& row : everyWriteRow()) {
        for (const auto& [name, answer] : answers) {
            SCOPED_TRACE(row.name + ": " + name);
            madeButShownLater(row, answer, [&](const testsupport::RecordedRequest& sent) { row.made(server, sent); });
            testsupport::endAtRest();
            manager.reset();
            objcManager.reset();
        }
    }
}

// A write the back end made whose answer was lost, and the reads of its record failing and succeeding by turns from
// then on; the customer taps again whenever the control lets them. A tap whose read cannot tell sends nothing and keeps
// what they entered; the read that shows the write settles it: one request, told done once.
TEST_F(WriteRecordTable, AWriteWhoseReadsFailByTurnsIsSentOnceAndToldDoneOnce) {
    struct Turns {
        std::string name;
        std::string first;  // each read in turn: 'F' fails, 'S' shows the record as the back end holds it
        std::string then;   // repeated after `first`
    };
    const std::vector<Turns> turns = {
        {"four failures, one success, one failure, then successes", "FFFFSF", "S"},
        {"a failure and a success by turns", "", "FS"},
        {"two failures to each success", "", "FFS"},
    };
    const testsupport::TestAnswer busy{.status = 503, .body = R"({"message":"busy"})"};
    for (const WriteRow& row : everyWriteRow()) {
        // A deletion's control is reached only through the goal's own reads (its detail, then its editor): the goals
        // screen's deletion table has it.
        if (row.method == "DELETE") continue;
        for (const Turns& turn : turns) {
            SCOPED_TRACE(row.name + ": " + turn.name);
            server.reset();
            Shown shown;
            showBoth(shown, row);
            CapturedNotices notices(true, true);
            server.on(row.method, row.path, [this, &row, turn, busy](const testsupport::RecordedRequest& sent) {
                row.made(server, sent);
                const testsupport::TestServer::Responder holding = server.route("GET", row.settlingPath);
                auto reads = std::make_shared<std::atomic<std::size_t>>(0);
                server.on("GET", row.settlingPath,
                          [turn, busy, holding, reads](const testsupport::RecordedRequest& read) {
                              const std::size_t n = reads->fetch_add(1);
                              const char answer = n < turn.first.size()
                                                      ? turn.first[n]
                                                      : turn.then[(n - turn.first.size()) % turn.then.size()];
                              return answer == 'S' ? holding(read) : busy;
                          });
                return testsupport::TestAnswer{.dropConnection = true};
            });
            row.send(*shown.window);
            settleBoth(*shown.window, *shown.over);
            ASSERT_EQ(writesSent(row), 1u);
            const auto toldDone = [&] {
                return !notices.successes.empty() || (row.showsDone && row.showsDone(*shown.window));
            };
            for (int tap = 1; tap <= 12 && !toldDone(); ++tap) {
                tapAgainAfter(row, *shown.window, [] {});
                settleBoth(*shown.window, *shown.over);
                if (row.showsEntered && !toldDone())
                    EXPECT_TRUE(row.showsEntered(*shown.window)) << "what was entered is gone after tap " << tap;
            }
            EXPECT_EQ(writesSent(row), 1u) << "sent again";
            expectToldDoneOnce(row, notices, *shown.window);
            closeUp(shown);
            testsupport::endAtRest();
            manager.reset();
            objcManager.reset();
        }
    }
}

}  // namespace
}  // namespace vesk::testing
