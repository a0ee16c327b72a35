#pragma once
// The local back end of the goal editor tests: goal types, accounts and goal 42 scripted over the base lookups,
// records made to order, and a gate that holds an answer until the test lets it go.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "../transactions/TransactionFixtures.hpp"
#include "platform/foundation/Json.hpp"

namespace vesk::testing {

inline platform::Json goalTypeJson(std::int64_t id, std::string label) {
    return {{"id", id}, {"label", label}, {"icon", "/icons/" + std::to_string(id) + ".png"},
            {"icon_dark", "/icons/" + std::to_string(id) + "-dark.png"}};
}

inline platform::Json goalTypesJson(int count) {
    platform::Json list = platform::Json::array();
    for (int i = 1; i <= count; ++i) list.push_back(goalTypeJson(i, "Type " + std::to_string(i)));
    return list;
}

inline platform::Json accountsJson(int count) {
    platform::Json list = platform::Json::array();
    for (int i = 1; i <= count; ++i) list.push_back({{"id", 100 + i}, {"name", "Account " + std::to_string(i)}});
    return list;
}

// Goal 42: a dated plan of 500 with 41.5 a month, in account 101.
inline platform::Json storedGoalJson() {
    return {{"id", 42},
            {"status", "in_progress"},
            {"type", goalTypeJson(3, "Type 3")},
            {"label", "Trip"},
            {"rule", "by_date"},
            {"total_amount", 500},
            {"deadline", "2027-03"},
            {"amount_per_month", 41.5},
            {"saved_amount", 20},
            {"account", {{"id", 101}, {"name", "Account 1"}}}};
}

class GoalBackend : public TransactionBackend {
protected:
    GoalBackend() {
        using testsupport::TestAnswer;
        server.on("GET", "/v1/goal/type", TestAnswer{.body = envelope(goalTypesJson(8))});
        server.on("GET", "/v1/account", TestAnswer{.body = envelope(accountsJson(2))});
        server.on("GET", "/v1/goal/42", TestAnswer{.body = envelope(storedGoalJson())});
    }
    std::vector<testsupport::RecordedRequest> requests(const std::string& method, const std::string& path) const {
        std::vector<testsupport::RecordedRequest> out;
        for (const auto& r : server.requestsTo(path)) {
            if (r.method == method) out.push_back(r);
        }
        return out;
    }
};

}  // namespace vesk::testing
