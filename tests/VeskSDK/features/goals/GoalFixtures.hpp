#pragma once
// The local back end of the goal tests: the base lookup, the goal list, types and savings scripted; the test
// thread as the main thread on a ManualClock; errors captured; goal records and envelopes made to order; and a
// gate that holds an answer until the test releases it.
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "../../core/CoreFixtures.hpp"
#include "VeskSDK/core/DateHelpers.hpp"
#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "VeskSDK/model/Goal.hpp"
#include "platform/foundation/Json.hpp"
#include "support/HeldAnswers.hpp"
#include "support/ManualTime.hpp"
#include "support/SettledRequests.hpp"
#include "support/TestServer.hpp"

namespace vesk::testing {

// A goal in progress with an id, a label and amounts; `changes` are merged over it.
inline platform::Json goalJson(std::int64_t id, const platform::Json& changes = platform::Json::object()) {
    platform::Json record = {
        {"id", id},
        {"status", "in_progress"},
        {"label", "Goal " + std::to_string(id)},
        {"total_amount", 1000},
        {"saved_amount", 250},
        {"deadline", "2030-06"},
        {"type", {{"id", 1}, {"label", "Travel"}, {"icon", "/media/travel.png"}}},
    };
    record.merge_patch(changes);
    return record;
}

// The envelope of `data`, with "next" when one is given.
inline std::string goalEnvelope(const platform::Json& data, std::optional<std::string> next = std::nullopt) {
    platform::Json body = {{"data", data}, {"message", "ok"}};
    if (next) body["next"] = *next;
    return platform::dumpJson(body);
}

inline std::string goalPage(std::initializer_list<std::int64_t> ids, std::optional<std::string> next = std::nullopt) {
    platform::Json rows = platform::Json::array();
    for (auto id : ids) rows.push_back(goalJson(id));
    return goalEnvelope(rows, std::move(next));
}

inline std::vector<std::int64_t> goalIds(const std::vector<Goal>& goals) {
    std::vector<std::int64_t> ids;
    for (const auto& goal : goals) ids.push_back(goal.id.value_or(-1));
    return ids;
}

// Holds the answers of its routes until opened (or until the test ends).
using Gate = testsupport::AnswerGate;

// March 2024; a first page of goals 1 and 2 without a further page, no types, savings of 500.
class GoalBackend : public testsupport::KitTest {
protected:
    GoalBackend() {
        time.runUntilIdle();
        using testsupport::TestAnswer;
        server.on("GET", "/v1/customers/current", TestAnswer{.body = goalEnvelope(platform::Json::object())});
        server.on("GET", "/v1/goal", TestAnswer{.body = goalPage({1, 2})});
        server.on("GET", "/v1/goal/type", TestAnswer{.body = goalEnvelope(platform::Json::array())});
        server.on("GET", "/v1/savings", TestAnswer{.body = goalEnvelope({{"values", {{"savings", 500}}}})});
    }

    VeskAuthCredentials credentials() const { return VeskAuthCredentials{server.baseUrl(), "token", "c-1"}; }
    static Period march() { return Period{date("2024-3-1"), date("2024-3-31")}; }
    // Runs the kit until it has what it asked for (support/SettledRequests.hpp) and `done()` holds.
    void waitFor(const std::function<bool()>& done) { testsupport::settleUntil(done); }
    // Every request on its way (but those held on purpose) answered and applied. It fires no timer: the manual
    // clock moves only when a test advances it.
    void settle() {
        testsupport::settleRequests();
        time.runUntilIdle();
    }
    std::vector<std::string> targetsTo(std::string_view path, std::size_t from = 0) const {
        std::vector<std::string> targets;
        auto requests = server.requestsTo(path);
        for (std::size_t i = from; i < requests.size(); ++i) targets.push_back(requests[i].target);
        return targets;
    }

    CleanSharedState cleanState;
    PinnedDeviceSettings settings;
    ManualTime time;
    ErrorCapture capturedErrors;
    Gate gate;
    testsupport::TestServer server;
};

}  // namespace vesk::testing
