#pragma once
// The table every screen family runs for one of its reads, through its view model: what the customer is shown, what
// the host's error logger hears, and what is sent, for each kind of answer. A 2xx envelope is an answer (with data,
// or nothing there); a 500 with an error envelope, a 404, an HTML error page, an undecodable body or no answer at
// all is a failed load: counted once, so the screen tells it instead of "nothing there" (FailedLoadNoticeChecks.hpp
// checks the telling), reported once with its status, and never written over what the customer was shown before.
// Nothing is asked again by itself.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "../../core/CoreFixtures.hpp"
#include "support/TestServer.hpp"

namespace vesk::testing {

struct ReadFamily {
    std::string path;  // the read, as the back end receives it (GET, without the query)
    std::string withData;  // a 2xx envelope with a record
    std::string empty;     // a 2xx envelope with nothing there
    // A fresh view model over what the back end answers now, run until its read has been applied.
    std::function<void()> open;
    // The same read asked for again on the open view model, run until it has been applied.
    std::function<void()> reload;
    // What the open view model publishes for the customer, in words, and the failed loads it counted.
    std::function<std::string()> shown;
    std::function<int()> failedLoads;
    // `shown` with the record of `withData`, after `empty`, and before any answer (a failed first load).
    std::string shownWithData, shownEmpty, shownUnanswered;
    // `shown` after `empty` answered a reload over the record, when it is not `shownEmpty` (the family keeps it).
    std::optional<std::string> shownEmptyOverRecord = std::nullopt;
    // When given: what the open view model sends when the customer next acts on it, as "METHOD path" ("" for
    // nothing), after the record, after an empty answer, and after a failed load (over a record too).
    std::function<std::string()> actNext = nullptr;
    std::string sentNextWithData = {}, sentNextEmpty = {}, sentNextFailed = {};
};

inline void expectReadOutcomes(testsupport::TestServer& server, ErrorCapture& errors, const ReadFamily& family) {
    struct Row {
        std::string name;
        testsupport::TestAnswer answer;
        int status;  // of the reported error; 0: no answer; -1: not a failure
        std::string shown;  // on a fresh view model
    };
    const Row rows[] = {
        {"200 with data", {.body = family.withData}, -1, family.shownWithData},
        {"200 empty", {.body = family.empty}, -1, family.shownEmpty},
        {"500 with an error envelope", {.status = 500, .body = R"({"message":"server down"})"}, 500,
         family.shownUnanswered},
        {"404 with an error envelope", {.status = 404, .body = R"({"message":"not found"})"}, 404,
         family.shownUnanswered},
        {"HTML error page",
         {.status = 503, .body = "<html><body>Service Unavailable</body></html>", .contentType = "text/html"}, 503,
         family.shownUnanswered},
        {"undecodable body", {.body = R"({"message":"ok","data":)"}, 200, family.shownUnanswered},
        {"dropped connection", {.body = family.withData, .dropConnection = true}, 0, family.shownUnanswered},
    };
    const auto sent = [&] {
        std::size_t n = 0;
        for (const auto& r : server.requestsTo(family.path)) n += r.method == "GET" && r.path() == family.path;
        return n;
    };
    const auto expectHeard = [&](const Row& row) {
        const auto logged = errors.errors();
        ASSERT_EQ(logged.size(), row.status < 0 ? 0u : 1u);
        if (row.status > 0) {
            const std::string expected = "GET " + family.path + " answered " + std::to_string(row.status);
            EXPECT_NE(logged.front()->underlyingDescription().find(expected), std::string::npos)
                << logged.front()->underlyingDescription();
        }
    };
    // What the customer's next act sends after `row`, when the family says.
    const auto expectSentNext = [&](const Row& row) {
        if (!family.actNext) return;
        const bool empty = row.status < 0 && row.answer.body == family.empty;
        EXPECT_EQ(family.actNext(), row.status >= 0 ? family.sentNextFailed
                                    : empty         ? family.sentNextEmpty
                                                    : family.sentNextWithData);
    };
    for (const Row& row : rows) {
        const bool failed = row.status >= 0;
        {
            SCOPED_TRACE(row.name + ", first load");
            server.on("GET", family.path, row.answer);
            errors.clear();
            const std::size_t before = sent();
            family.open();
            EXPECT_EQ(family.shown(), row.shown);
            EXPECT_EQ(family.failedLoads(), failed ? 1 : 0);
            expectHeard(row);
            EXPECT_EQ(sent() - before, 1u);
            expectSentNext(row);
        }
        {
            SCOPED_TRACE(row.name + ", over a record shown");
            server.on("GET", family.path, testsupport::TestAnswer{.body = family.withData});
            family.open();
            ASSERT_EQ(family.shown(), family.shownWithData);
            server.on("GET", family.path, row.answer);
            errors.clear();
            const std::size_t before = sent();
            family.reload();
            const bool empty = row.answer.body == family.empty && !failed;
            EXPECT_EQ(family.shown(), failed                                     ? family.shownWithData
                                      : empty && family.shownEmptyOverRecord ? *family.shownEmptyOverRecord
                                                                             : row.shown);
            EXPECT_EQ(family.failedLoads(), failed ? 1 : 0);
            expectHeard(row);
            EXPECT_EQ(sent() - before, 1u);
            expectSentNext(row);
        }
    }
}

}  // namespace vesk::testing
