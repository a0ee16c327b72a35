// A goal's transfers as the rows show them and the transfers list searches and orders them, and the figures the
// tile and the detail derive from a goal.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../../core/CoreFixtures.hpp"
#include "VeskSDK/core/Money.hpp"
#include "VeskSDK/features/goals/GoalProgress.hpp"
#include "VeskSDK/features/goals/GoalTransfers.hpp"
#include "support/ManualTime.hpp"

namespace vesk {
namespace {

Transfer transfer(const char* type, std::optional<double> amount, const char* timestamp) {
    Transfer t;
    if (type) t.type = type;
    t.amount = amount;
    if (timestamp) t.timestamp = timestamp;
    return t;
}

// Every transfer is told apart by its amount.
std::vector<double> amountsOf(const std::vector<Transfer>& transfers) {
    std::vector<double> amounts;
    for (const auto& t : transfers) amounts.push_back(t.amount.value_or(0));
    return amounts;
}

class GoalTransfersTest : public ::testing::Test {
protected:
    testing::PinnedDeviceSettings english{"en_US", "gregorian", "Asia/Dubai"};
    testing::ManualTime time;  // "now" is 15 January 2024, after every readable timestamp below
    Goal goal = [] {
        Goal g;
        g.transfers = std::vector<Transfer>{
            transfer("goals", 100, "2023-03-05T09:41:00.123456Z"),
            transfer("savings", -500, "2023-07-01T18:00:00.5Z"),
            transfer("Goals", 7, "2023-01-02T08:00:00Z"),
            transfer(nullptr, 2, "yesterday"),
            transfer("savings", 100, nullptr),
            transfer("goals", 3, "2023-03-20T10:00:00.1234567Z"),
        };
        return g;
    }();
};

TEST_F(GoalTransfersTest, rowsShowTheDateAsWrittenWithAnyFractionUpToSixDigits) {
    struct Case {
        const char* timestamp;
        const char* shown;
    };
    const Case cases[] = {
        {"2024-03-05T09:41:00.123456Z", "Mar 5, 2024 | 9:41 AM"},
        {"2024-03-05T21:41:00.5Z", "Mar 5, 2024 | 9:41 PM"},
        {"2024-03-05T09:41:00Z", "Mar 5, 2024 | 9:41 AM"},
        {"2024-03-05T09:41:00.1234567Z", ""},
        {"2024-03-05", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timestamp);
        EXPECT_EQ(transferDateText(transfer("goals", 1, c.timestamp)), c.shown);
    }
    EXPECT_EQ(transferDateText(transfer("goals", 1, nullptr)), "");
    EXPECT_EQ(capitalizedWords("goals"), "Goals");
    EXPECT_EQ(capitalizedWords("round UP savings"), "Round Up Savings");
    EXPECT_EQ(capitalizedWords(""), "");
}

TEST_F(GoalTransfersTest, searchMatchesTheTypeOrTheShownDateExactlyAsTyped) {
    struct Case {
        const char* query;
        std::vector<double> amounts;  // oldest first
    };
    const Case cases[] = {
        {"GOALS", {7, 100, 3}},         // the type, in any case
        {"mar", {100}},                 // the shown date; 20 March carries seven fraction digits: no date
        {"goals ", {}},                 // a trailing blank is kept
        {"mar ", {100}},                // "Mar 5, ..." has a blank after the month
        {"2023 | 6", {-500}},           // 6:00 PM
        {"", {7, 3, 100, -500, 2, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        std::vector<Transfer> found = goalTransfers(goal, c.query, "date", "");
        if (std::string(c.query).empty()) {
            // An unreadable timestamp and none at all sort as now, after every dated one, in the record's order.
            EXPECT_EQ(amountsOf(found), (std::vector<double>{7, 100, -500, 2, 100, 3}));
        } else {
            EXPECT_EQ(amountsOf(found), c.amounts);
        }
    }
    EXPECT_TRUE(goalTransfers(std::nullopt, "", "date", "-").empty());
    EXPECT_TRUE(goalTransfers(Goal{}, "", "date", "-").empty());
}

TEST_F(GoalTransfersTest, ordersAreStableByDateOrByAmountMagnitude) {
    struct Case {
        const char* variable;
        const char* direction;
        std::vector<double> amounts;
    };
    const Case cases[] = {
        {"date", "-", {2, 100, 3, -500, 100, 7}},    // newest first; the undated ones count as now
        {"date", "", {7, 100, -500, 2, 100, 3}},
        {"amount", "", {2, 3, 7, 100, 100, -500}},   // magnitudes; equal ones in the record's order
        {"amount", "-", {-500, 100, 100, 7, 3, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.variable) + c.direction);
        EXPECT_EQ(amountsOf(goalTransfers(goal, "", c.variable, c.direction)), c.amounts);
    }
}

TEST(GoalProgress, derivesRatioBarAndTypedAmounts) {
    struct Case {
        std::optional<double> saved;
        std::optional<double> total;
        double progress;
        double bar;
        const char* percent;
    };
    const Case cases[] = {
        {250, 1000, 0.25, 0.25, "25 %"},
        {1500, 1000, 1.5, 1, "150 %"},
        {3, std::nullopt, 3, 1, "300 %"},  // a missing total counts as 1
        {std::nullopt, 1000, 0, 0, "0 %"},
        {0, 0, 0, 0, "0 %"},               // nothing saved towards nothing: empty
        {std::nullopt, 0, 0, 0, "0 %"},
        {20, 0, 1, 1, "100 %"},            // something saved towards nothing: full
        {20, 1e-9, 1, 1, "100 %"},         // a total under half a cent is nothing
        {0, 1e-9, 0, 0, "0 %"},
        {1e300, 1e-9, 1, 1, "100 %"},
        {0.1 + 0.2, 0.3, 1, 1, "100 %"},   // to the cent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        Goal goal;
        goal.savedAmount = c.saved;
        goal.totalAmount = c.total;
        // Exactly: worked out in cents, 0.1 + 0.2 saved of 0.3 is all of it, not 1.0000000000000002.
        EXPECT_EQ(goalProgress(goal), c.progress);
        EXPECT_EQ(goalBarFraction(goal), c.bar);
        EXPECT_EQ(asPercent(goalProgress(goal)), c.percent);
    }
    // Beyond what minor units hold: a large figure, never "inf %" (1e308 over 0.01 as plain doubles is infinite).
    Goal huge;
    huge.savedAmount = 1e308;
    huge.totalAmount = 0.01;
    ASSERT_FALSE(std::isfinite(*huge.savedAmount / *huge.totalAmount));
    EXPECT_TRUE(std::isfinite(goalProgress(huge)));
    EXPECT_EQ(asPercent(goalProgress(huge)).find("inf"), std::string::npos) << asPercent(goalProgress(huge));
    Goal goal;
    EXPECT_FALSE(canAddMoney(goal));
    goal.status = "completed";
    EXPECT_FALSE(canAddMoney(goal));
    goal.status = "in_progress";
    EXPECT_TRUE(canAddMoney(goal));

    for (const char* text : {"", "0", "0.00", ".", "1.2.3", "12a", "-4"}) EXPECT_EQ(typedAmount(text), 0) << text;
    EXPECT_EQ(typedAmount("12.5"), 12.5);
    EXPECT_EQ(typedAmount(".5"), 0.5);
    EXPECT_EQ(typedAmount("7."), 7);
}

}  // namespace
}  // namespace vesk
