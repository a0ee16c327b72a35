#pragma once
// The table every write runs for its failures: answered 500 with an error envelope, 500 with a decodable envelope
// carrying the write's data, 404, or not at all, a write failed. The host hears of it once, through its error
// notifier and its error logger and never through its success notifier; the write is sent once; and nothing shows
// as saved.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../../core/CoreFixtures.hpp"
#include "VeskSDK/core/VeskDelegates.hpp"
#include "support/TestServer.hpp"

namespace vesk::testing {

struct FailedWrite {
    std::string name;
    std::string method;
    std::string path;  // as the back end receives it, without the query
    // A decodable envelope carrying what the write returns when it goes through.
    std::string withData;
    // What the host's error notifier hears; any one message when absent.
    std::optional<std::string> notice;
    // Makes the write on a screen loaded for it, runs until the write has ended and the screen has taken its answer,
    // and says whether anything shows as saved.
    std::function<bool(const CapturedNotices&)> make;
};

// Runs every write against every failed answer. `afterEach` runs after a row (a toast's time running out).
inline void expectFailedWritesTold(testsupport::TestServer& server, ErrorCapture& errors,
                                   const std::vector<FailedWrite>& writes,
                                   const std::function<void()>& afterEach = [] {}) {
    struct Answer {
        std::string name;
        testsupport::TestAnswer answer;
        int status;  // 0: no answer
    };
    for (const FailedWrite& write : writes) {
        const Answer answers[] = {
            {"500 with an error envelope", {.status = 500, .body = R"({"message":"server down"})"}, 500},
            {"500 with a decodable envelope carrying data", {.status = 500, .body = write.withData}, 500},
            {"404 with an error envelope", {.status = 404, .body = R"({"message":"not found"})"}, 404},
            {"dropped connection", {.body = write.withData, .dropConnection = true}, 0},
        };
        for (const Answer& a : answers) {
            SCOPED_TRACE(write.name + ", " + a.name);
            const auto sent = [&] {
                std::size_t n = 0;
                for (const auto& r : server.requestsTo(write.path)) n += r.method == write.method && r.path() == write.path;
                return n;
            };
            server.on(write.method, write.path, a.answer);
            const std::size_t before = sent();
            CapturedNotices notices(true, true);
            errors.clear();
            EXPECT_FALSE(write.make(notices)) << "shows as saved";
            EXPECT_EQ(sent() - before, 1u);
            EXPECT_TRUE(notices.successes.empty());
            ASSERT_EQ(notices.failures.size(), 1u);
            if (write.notice) {
                EXPECT_EQ(notices.failures.front(), *write.notice);
            }
            const auto logged = errors.errors();
            ASSERT_EQ(logged.size(), 1u);
            if (a.status != 0) {
                const std::string expected = write.method + " " + write.path + " answered " + std::to_string(a.status);
                EXPECT_NE(logged.front()->underlyingDescription().find(expected), std::string::npos)
                    << logged.front()->underlyingDescription();
            }
            afterEach();
        }
    }
}

}  // namespace vesk::testing
