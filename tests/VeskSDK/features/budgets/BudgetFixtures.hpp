#pragma once
// Shared set-ups of the budget tests: a local back end that answers the four budget calls (with answers that can
// be held until the test releases them), records in the back end's JSON, and the credentials that point at it.
#include <gtest/gtest.h>

#include <charconv>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "../../core/CoreFixtures.hpp"
#include "VeskSDK/core/DateHelpers.hpp"
#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "VeskSDK/core/VeskTokenManager.hpp"
#include "platform/runtime/MainQueue.hpp"
#include "support/HeldAnswers.hpp"
#include "support/ManualTime.hpp"
#include "support/SettledRequests.hpp"
#include "support/TestServer.hpp"

namespace vesk::testing {

using testsupport::RecordedRequest;
using testsupport::TestAnswer;

// The shortest JSON number that reads back as `value`, whatever the process locale.
inline std::string numberJson(double value) {
    char text[32];
    const auto printed = std::to_chars(text, text + sizeof text, value);
    return std::string(text, printed.ptr);
}

inline std::string summaryJson(double budgeted, double spent, double expected) {
    return R"({"budgeted_amount":)" + numberJson(budgeted) + R"(,"spent_amount":)" + numberJson(spent) +
           R"(,"expected_spend_value":)" + numberJson(expected) + R"(,"expected_spend_percent":50})";
}

inline std::string rowJson(const std::string& id, const std::string& name, double budgeted, double spent,
                           int count = 3) {
    return R"({"category_id":")" + id + R"(","category_desc":")" + name + R"(","budgeted_amount":)" +
           numberJson(budgeted) + R"(,"spent_amount":)" + numberJson(spent) + R"(,"transactions_count":)" +
           std::to_string(count) + R"(,"category":{"categ_id":")" + id + R"(","name":")" + name +
           R"(","icon":"/media/)" + id + R"(.svg","icon_dark":"/media/)" + id + R"(_dark.svg"}})";
}

inline std::string envelope(const std::string& data) { return R"({"message":"ok","data":)" + data + "}"; }
inline std::string listOf(const std::vector<std::string>& items) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + items[i];
    return out + "]";
}

// An answer held back until `open()` (or the end of the test).
using Gate = testsupport::AnswerGate;

inline testsupport::TestServer::Responder held(std::shared_ptr<Gate> gate, TestAnswer answer) {
    return [gate, responder = gate->holding(std::move(answer))](const RecordedRequest& request) {
        return responder(request);
    };
}

// March 2024 with a budget of 1000, 600 of it given to two categories, a third category spent on without one.
class BudgetBackend : public testsupport::KitTest {
protected:
    BudgetBackend() {
        server.on("GET", "/v1/customers/current", TestAnswer{.body = R"({"message":"ok","data":{}})"});
        server.on("GET", "/v1/budget", TestAnswer{.body = envelope(summaryJson(1000, 700, 500))});
        server.on("GET", "/v1/budget/category", TestAnswer{.body = envelope(threeRows())});
        server.on("POST", "/v1/budget", TestAnswer{.body = envelope("[]")});
        server.on("PUT", "/v1/budget", TestAnswer{.body = envelope("[]")});
        VeskTokenManager::shared().setToken("token");
    }

    std::shared_ptr<Gate> gate() { return gates_.emplace_back(std::make_shared<Gate>()); }

    static std::string threeRows() {
        return listOf(
            {rowJson("1", "Groceries", 400, 450), rowJson("2", "Dining", 200, 80), rowJson("3", "Coffee", 0, 35)});
    }

    VeskAuthCredentials credentials() const { return VeskAuthCredentials{server.baseUrl(), "token", "c-1"}; }
    static Period march() { return Period{date("2024-3-1"), date("2024-3-31")}; }
    static Period april() { return Period{date("2024-4-1"), date("2024-4-30")}; }

    // Runs the kit until `count` requests reached `path` and the kit has their answers.
    void waitForRequests(std::string_view path, std::size_t count) {
        runUntil([&] { return server.requestsTo(path).size() >= count; });
    }
    // Runs the kit until it has what it asked for (support/SettledRequests.hpp) and `done()` holds.
    void runUntil(const std::function<bool()>& done) { testsupport::settleUntil(done); }
    // Every request on its way (but those held on purpose) answered and applied.
    void settle() { testsupport::settleRequests(); }

    CleanSharedState clean;
    PinnedDeviceSettings settings;
    ManualTime time;
    ErrorCapture errors;
    testsupport::TestServer server;

private:
    std::vector<std::shared_ptr<Gate>> gates_;
};

}  // namespace vesk::testing
