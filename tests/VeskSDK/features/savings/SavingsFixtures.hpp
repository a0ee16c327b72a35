#pragma once
// The local back end of the savings tests: the transaction fixtures' base lookups, plan and goal records made to
// order, and gated answers that a test holds until it releases them.
#include <future>
#include <memory>
#include <string>

#include "../../ui/foundation/FoundationFixtures.hpp"
#include "../transactions/TransactionFixtures.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/ui/Inspector.hpp"
#include "support/HeldAnswers.hpp"

namespace vesk::testing {

// An answer held back until the test opens the gate (the server's thread waits on it).
using Gate = testsupport::AnswerGate;

// A plan with every setting and figure; `changes` are merged over it.
inline platform::Json planJson(const platform::Json& changes = platform::Json::object()) {
    platform::Json plan = {
        {"config",
         {{"fixed_amount", {{"amount", 250.0}, {"frequency", "monthly"}}},
          {"round_up", {{"factor", 5.0}}},
          {"leftover", true},
          {"budget_alert", false}}},
        {"values",
         {{"change_factor", 3.0},
          {"savings", 1000.0},
          {"spending", 800.0},
          {"rounded_up", 45.5},
          {"budget", 2000.0},
          {"leftover", 120.0}}},
    };
    plan.merge_patch(changes);
    return plan;
}

inline platform::Json goalJson(std::int64_t id, double total, double saved) {
    return {{"id", id}, {"label", "Goal " + std::to_string(id)}, {"status", "in_progress"},
            {"total_amount", total}, {"saved_amount", saved}};
}

// A page of goals with "count", and "next" when `more`.
inline std::string goalPage(std::initializer_list<std::int64_t> ids, bool more, std::int64_t count) {
    platform::Json rows = platform::Json::array();
    for (auto id : ids) rows.push_back(goalJson(id, 5000, 1000));
    platform::Json body = {{"data", rows}, {"message", "ok"}, {"count", count}};
    if (more) body["next"] = "more";
    return platform::dumpJson(body);
}

class SavingsBackend : public TransactionBackend {
protected:
    SavingsBackend() {
        using testsupport::TestAnswer;
        server.on("GET", "/v1/savings", TestAnswer{.body = envelope(planJson())});
        server.on("GET", "/v1/transaction", TestAnswer{.body = page({1, 2, 3})});
    }
    ~SavingsBackend() override {
        for (auto& gate : gates) gate->open();
    }
    std::shared_ptr<Gate> gate() { return gates.emplace_back(std::make_shared<Gate>()); }
    // Runs the window until the text of `key` shows outside any loading placeholder.
    void settledOn(FakeWindow& window, const char* key) {
        waitFor([&] {
            window.settle();
            return showsEnabled(window.inspector, tr(key));
        });
        time.runUntilIdle();
        window.settle();
    }
    std::vector<std::shared_ptr<Gate>> gates;
};

}  // namespace vesk::testing
