#pragma once
// The table every write the kit sends runs through, one answer at a time: well formed; refused (400 with the back
// end's message, 500 carrying the write's data, 404); lost after the back end applied it; lost before it did; lost
// with the read that settles it failing too; a 2xx the kit cannot read (plain text, an envelope without its message,
// 201 or 204 without a body), done at the back end; and two taps on its control within one frame. For each: what the
// customer and the host hear, that the write reached the back end once, and whether the screen shows it saved.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "../../core/CoreFixtures.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/core/VeskDelegates.hpp"
#include "VeskSDK/core/WriteOutcome.hpp"
#include "KitWrites.hpp"
#include "platform/foundation/Json.hpp"
#include "support/TestServer.hpp"

namespace vesk::testing {

struct WriteRow {
    std::string name;
    std::string method;
    std::string path;  // as the back end receives it, without the query
    // A well-formed answer: an envelope carrying what the write returns.
    std::string withData;
    // What the host's error notifier hears of a refusal; any one message when absent.
    std::optional<std::string> notice;
    // The GET paths that settle a lost answer; they all fail in the case where that read fails too.
    std::vector<std::string> settlingReads;
    // The back end applies `write`: scripts the settling reads to show it. Runs on the server's thread, before it
    // answers (or the connection breaks).
    std::function<void(const testsupport::RecordedRequest& write)> apply;
    // Makes the write on a screen loaded for it (scripting the reads the screen opens with), tapping its control a
    // second time within the same frame when `twice`; runs until the write has ended and the screen has taken its
    // outcome, and says whether anything shows as saved.
    std::function<bool(const CapturedNotices&, bool twice)> make;
    // As `make`, tapping the control once; when its outcome has been taken, runs `between` (from then on the back
    // end's reads show the write done) and taps the control that sent it once more, running until the screen has
    // taken that tap's outcome. Says whether anything shows as saved.
    std::function<bool(const CapturedNotices&, const std::function<void()>& between)> makeAgain = nullptr;
};

// Runs every write against every answer. `afterEach` runs after a case (a toast's time running out).
inline void expectEveryWriteOutcomeTold(testsupport::TestServer& server, ErrorCapture& errors,
                                        const std::vector<WriteRow>& writes,
                                        const std::function<void()>& afterEach = [] {}) {
    enum class Lost { no, applied, notApplied, readFails };
    struct Case {
        std::string name;
        testsupport::TestAnswer answer;
        Lost lost;
        bool twice;
        WriteOutcome expected;
        int status;  // of a refusal; 0: none came
    };
    using testsupport::TestAnswer;
    const std::string unconfirmed = tr("vesk_sdk_str_outcome_unconfirmed");
    for (const WriteRow& write : writes) {
        // A write of the kit's table: its control is checked against the screen's reads too.
        EXPECT_TRUE(isKitWrite(write.method, write.path)) << write.method << " " << write.path << " is not in kitWrites()";
        const TestAnswer cut{.body = write.withData, .dropConnection = true};
        platform::Json envelope = platform::Json::parse(write.withData);
        envelope.erase("message");
        const std::string withoutMessage = envelope.dump();
        const Case cases[] = {
            {"well formed", {.body = write.withData}, Lost::no, false, WriteOutcome::done, 0},
            {"refused with a message", {.status = 400, .body = R"({"message":"Refused by the bank"})"}, Lost::no, false,
             WriteOutcome::refused, 400},
            {"500 carrying the write's data", {.status = 500, .body = write.withData}, Lost::no, false,
             WriteOutcome::refused, 500},
            {"404 with an error envelope", {.status = 404, .body = R"({"message":"not found"})"}, Lost::no, false,
             WriteOutcome::refused, 404},
            {"lost after the change was made", cut, Lost::applied, false, WriteOutcome::done, 0},
            // A read that does not show the write may only be early: unknown, never refused.
            {"lost before the change was made", cut, Lost::notApplied, false, WriteOutcome::unconfirmed, 0},
            {"lost, and the read after it failed", cut, Lost::readFails, false, WriteOutcome::unconfirmed, 0},
            // A yes the kit cannot read: settled by reading again, as a lost answer is, never told as refused.
            {"200 in plain text", {.body = "OK"}, Lost::applied, false, WriteOutcome::done, 0},
            {"200, an envelope without its message", {.body = withoutMessage}, Lost::applied, false,
             WriteOutcome::done, 0},
            {"201 without a body", {.status = 201, .body = ""}, Lost::applied, false, WriteOutcome::done, 0},
            {"204 without a body", {.status = 204, .body = ""}, Lost::applied, false, WriteOutcome::done, 0},
            {"a second tap within one frame", {.body = write.withData}, Lost::no, true, WriteOutcome::done, 0},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(write.name + ", " + c.name);
            const auto sent = [&] {
                std::size_t n = 0;
                for (const auto& r : server.requestsTo(write.path)) n += r.method == write.method && r.path() == write.path;
                return n;
            };
            // The back end takes the request, does what it asks when it is to be done, and answers; or the
            // connection breaks.
            const bool applies = c.expected == WriteOutcome::done;
            server.on(write.method, write.path, [&server, &write, &c, applies](const auto& request) {
                if (applies) write.apply(request);
                if (c.lost == Lost::readFails) {
                    for (const std::string& path : write.settlingReads)
                        server.on("GET", path, TestAnswer{.status = 503, .body = R"({"message":"busy"})"});
                }
                return c.answer;
            });
            const std::size_t before = sent();
            CapturedNotices notices(true, true);
            errors.clear();
            const bool saved = write.make(notices, c.twice);
            EXPECT_EQ(sent() - before, 1u);
            switch (c.expected) {
                case WriteOutcome::done:
                    EXPECT_TRUE(saved) << "does not show as saved";
                    EXPECT_TRUE(notices.failures.empty()) << notices.failures.front();
                    EXPECT_LE(notices.successes.size(), 1u);
                    if (c.lost == Lost::no) {
                        EXPECT_TRUE(errors.errors().empty());
                    }
                    break;
                case WriteOutcome::refused: {
                    EXPECT_FALSE(saved) << "shows as saved";
                    EXPECT_TRUE(notices.successes.empty());
                    ASSERT_EQ(notices.failures.size(), 1u);
                    if (write.notice) {
                        EXPECT_EQ(notices.failures.front(), *write.notice);
                    }
                    const auto logged = errors.errors();
                    ASSERT_FALSE(logged.empty());
                    if (c.status != 0) {
                        ASSERT_EQ(logged.size(), 1u);
                        const std::string expected =
                            write.method + " " + write.path + " answered " + std::to_string(c.status);
                        EXPECT_NE(logged.front()->underlyingDescription().find(expected), std::string::npos)
                            << logged.front()->underlyingDescription();
                    }
                    // A refusal reaches the host in a write's words: the back end's own when it sent some.
                    if (c.status == 400) {
                        EXPECT_EQ(logged.front()->message(), "Refused by the bank");
                    }
                    break;
                }
                case WriteOutcome::unconfirmed:
                    EXPECT_FALSE(saved) << "shows as saved";
                    EXPECT_TRUE(notices.successes.empty());
                    EXPECT_TRUE(notices.failureHeard(unconfirmed));
                    break;
            }
            afterEach();
        }
        if (write.makeAgain) {
            // Done at the back end, its answer lost and the read that should settle it failing: unconfirmed. The
            // sending control, tapped again, reads first and tells what it finds, sending nothing more.
            SCOPED_TRACE(write.name + ", lost, the read after it failed, then tapped again");
            std::optional<testsupport::RecordedRequest> made;
            std::mutex madeMutex;
            server.on(write.method, write.path, [&server, &write, &made, &madeMutex](const auto& request) {
                write.apply(request);
                {
                    std::lock_guard lock(madeMutex);
                    made = request;
                }
                for (const std::string& path : write.settlingReads)
                    server.on("GET", path, TestAnswer{.status = 503, .body = R"({"message":"busy"})"});
                return TestAnswer{.body = write.withData, .dropConnection = true};
            });
            std::size_t before = 0;
            for (const auto& r : server.requestsTo(write.path)) before += r.method == write.method && r.path() == write.path;
            CapturedNotices notices(true, true);
            std::size_t failuresBefore = 0;
            const bool saved = write.makeAgain(notices, [&] {
                EXPECT_TRUE(notices.failureHeard(unconfirmed));
                EXPECT_TRUE(notices.successes.empty());
                failuresBefore = notices.failures.size();
                std::lock_guard lock(madeMutex);
                if (made) write.apply(*made);
            });
            std::size_t after = 0;
            for (const auto& r : server.requestsTo(write.path)) after += r.method == write.method && r.path() == write.path;
            EXPECT_EQ(after - before, 1u);
            EXPECT_TRUE(saved) << "the read again does not show as saved";
            EXPECT_EQ(notices.failures.size(), failuresBefore) << notices.failures.back();
            EXPECT_LE(notices.successes.size(), 1u);
            afterEach();
        }
        // No responder outlives the table.
        server.on(write.method, write.path, TestAnswer{.body = write.withData});
    }
}

}  // namespace vesk::testing
