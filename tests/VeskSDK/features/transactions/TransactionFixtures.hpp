#pragma once
// The local back end of the transaction tests: the base lookups scripted, the test thread as the main thread on
// a ManualClock, errors captured, and records and envelopes made to order.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "../../core/CoreFixtures.hpp"
#include "VeskSDK/core/DateHelpers.hpp"
#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "platform/foundation/Json.hpp"
#include "support/HeldAnswers.hpp"
#include "support/ManualTime.hpp"
#include "support/SettledRequests.hpp"
#include "support/TestServer.hpp"

namespace vesk::testing {

// A transaction record with every required key; `changes` are merged over it.
// Gives a category record icons on the category icon host, named after the category ("Dining.png", "Dining_d.png"),
// unless it names its own.
inline void nameCategoryIcons(platform::Json& category) {
    if (!category.is_object() || !category.contains("name") || !category["name"].is_string() || category.contains("icon"))
        return;
    const std::string name = category["name"];
    category["icon"] = "/media/category_icons/" + name + ".png";
    category["icon_dark"] = "/media/category_icons/" + name + "_d.png";
}

inline platform::Json transactionJson(std::int64_t id, const platform::Json& changes = platform::Json::object()) {
    platform::Json record = {
        {"id", id},
        {"global_tx_id", "g-" + std::to_string(id)},
        {"raw_description", "SHOP " + std::to_string(id)},
        {"category_id", "c1"},
        {"amount", -10.5},
        {"transaction_date", "2024-3-5"},
        {"is_brand_valid", true},
        {"is_logo_valid", true},
        {"is_category_valid", true},
        {"category", {{"categ_id", "c1"}, {"name", "Food"}}},
    };
    record.merge_patch(changes);
    nameCategoryIcons(record["category"]);
    return record;
}

// The envelope of `data`, with "next" when one is given.
inline std::string envelope(const platform::Json& data, std::optional<std::string> next = std::nullopt) {
    platform::Json body = {{"data", data}, {"message", "ok"}};
    if (next) body["next"] = *next;
    return platform::dumpJson(body);
}

// A page of transactions with the given ids.
inline std::string page(std::initializer_list<std::int64_t> ids, std::optional<std::string> next = std::nullopt) {
    platform::Json rows = platform::Json::array();
    for (auto id : ids) rows.push_back(transactionJson(id));
    return envelope(rows, std::move(next));
}

// Holds the answers of a route until opened (or the gate dies with the test).
using AnswerGate = testsupport::AnswerGate;

class TransactionBackend : public testsupport::KitTest {
protected:
    TransactionBackend() {
        time.runUntilIdle();
        using testsupport::TestAnswer;
        server.on("GET", "/v1/customers/current", TestAnswer{.body = envelope(platform::Json::object())});
        server.on("GET", "/v1/txncategory", TestAnswer{.body = envelope(platform::Json::array())});
        server.on("GET", "/v1/txntag", TestAnswer{.body = envelope(platform::Json::array())});
    }

    VeskAuthCredentials credentials() const { return VeskAuthCredentials{server.baseUrl(), "token", "c-1"}; }

    // Runs the kit until it has what it asked for (support/SettledRequests.hpp) and `done()` holds.
    void waitFor(const std::function<bool()>& done) { testsupport::settleUntil(done); }
    // Lets every request already on its way (also one that should not happen) arrive, and its answer be applied:
    // runs the main queue until nothing is in flight but what the test holds back, the worker pool is idle and
    // the queue is empty. It fires no timer: the manual clock moves only when a test advances it.
    void settle() {
        testsupport::settleRequests();
        time.runUntilIdle();
    }

    CleanSharedState cleanState;
    PinnedDeviceSettings settings;
    ManualTime time;
    ErrorCapture capturedErrors;
    testsupport::TestServer server;
};

}  // namespace vesk::testing
