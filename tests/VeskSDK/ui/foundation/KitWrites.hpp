#pragma once
// Every write the kit sends, in one table: what it sends, the screen and the control that send it, and the reads it
// writes over. The screens' read test (component_reads_test.cpp) takes its write controls from here, each present and
// live once everything is read and held back until the reads it writes over are loaded; every write a screen's outcome
// table runs (WriteOutcomeChecks.hpp) must be one of these.
#include <regex>
#include <string>
#include <vector>

#include "VeskSDK/core/Localization.hpp"

namespace vesk::testing {

struct KitWrite {
    std::string method;  // a pattern: "POST|PATCH"
    std::string path;    // a pattern of the path without "/api"
    // The screen, as the read test names it: a component the entry object builds, or a screen reached from one.
    std::string screen;
    // The text or accessibility label of the control that makes the write (inside the view whose type name ends with
    // `within`, when given).
    std::string control;
    std::string within = {};
    // Patterns of the paths of the reads the write is built on: the control waits for them.
    std::vector<std::string> reads = {};
    // After one of those reads failed, the control stays live and reads it again, sending nothing else.
    bool readsAgainAfterFailure = false;
    // What the customer does first for the control to take a tap: texts to tap, or "keys:" and text typed into the
    // screen's first text field ("sheet keys:", into the lowest: that of the sheet over the screen).
    std::vector<std::string> ready = {};
    // The control is drawn only from what those reads answer (an open report), or stands in a sheet that only opens
    // over them: until then it is not there at all.
    bool onlyOverItsReads = false;
    // The control stands in a sheet, which keeps its content while closed (below the window, or under a sheet opened
    // over it): only the one a tap reaches counts.
    bool inSheet = false;

    bool sends(const std::string& m, const std::string& p) const {
        return std::regex_match(m, std::regex(method)) && std::regex_match(p, std::regex(path));
    }
};

inline const std::vector<KitWrite>& kitWrites() {
    static const std::vector<KitWrite> writes = [] {
        const std::string transaction = R"(/v1/transaction/\d+/)", goal = R"(/v1/goal/\d+)";
        const std::vector<std::string> budgetReads = {"/v1/budget", "/v1/budget/category"};
        return std::vector<KitWrite>{
            // The transaction's note and tags; its reports, each sent from its sheet (a wrong logo from the report
            // sheet, another category from the category sheet, a category of the customer's own from the sheet over
            // it); and the cancelling of an open report, sent from its confirmation.
            {"PUT", transaction, "TransactionDetailComponent", tr("vesk_sdk_str_save"), "", {transaction}, false,
             {"keys:team lunch"}},
            {"PUT", transaction, "TransactionDetailComponent", tr("vesk_sdk_str_report"), "", {transaction}, false,
             {tr("vesk_sdk_str_report_transaction"), tr("vesk_sdk_str_incorrect_logo")}, true, true},
            {"PUT", transaction, "transaction category sheet", tr("vesk_sdk_str_submit"), "", {transaction}, false,
             {"Dining"}, true, true},
            {"PUT", transaction, "transaction category sheet", tr("vesk_sdk_str_submit"), "", {transaction}, false,
             {tr("vesk_sdk_str_add_a_custom_category"), "sheet keys:Pets"}, true, true},
            {"PUT", transaction, "reported transaction", tr("vesk_sdk_str_yes_cancel"), "", {transaction}, false,
             {tr("vesk_sdk_str_cancel_report")}, true, true},
            // The category budgets, edited in the list (on its own and on the budget screen) and saved there; the
            // monthly budget, typed into its form.
            {"PUT", "/v1/budget", "BudgetComponent", tr("vesk_sdk_str_edit"), "CategorySpendListViewImpl", budgetReads,
             true},
            {"PUT", "/v1/budget", "CategorySpendListComponent", tr("vesk_sdk_str_edit"), "CategorySpendListViewImpl",
             budgetReads, true},
            {"POST", "/v1/budget", "BudgetFormComponent", tr("vesk_sdk_str_confirm"), "", {}, false, {"keys:5000"}},
            // A goal: created in the new-goal flow over the customer's accounts, money added to it, edited in its
            // editor and deleted by the confirmation its Delete goal opens.
            {"POST", "/v1/goal", "new goal flow", tr("vesk_sdk_str_create_goal"), "", {"/v1/account"}, true},
            {"POST", R"(/v1/goal/funds/add/\d+)", "goal detail", tr("vesk_sdk_str_add"), "GoalDetailImpl", {goal}, true},
            {"PATCH", goal, "goal editor", tr("vesk_sdk_str_save_changes"), "", {goal}, true},
            {"DELETE", goal, "goal editor", tr("vesk_sdk_str_yes_delete"), "", {goal}, false,
             {tr("vesk_sdk_str_delete_goal")}},
            // The savings: shared out over the goals, and the plan.
            {"POST", "/v1/goal/funds/allocate", "savings allocation", tr("vesk_sdk_str_save"), "AllocateSavingsImpl",
             {"/v1/savings", "/v1/goals"}, true},
            {"POST|PATCH", "/v1/savings", "savings setup", tr("vesk_sdk_str_save"), "SetupSavingsImpl", {"/v1/savings"},
             true},
        };
    }();
    return writes;
}

// Whether the table holds a write of `method` to `path`.
inline bool isKitWrite(const std::string& method, const std::string& path) {
    for (const KitWrite& write : kitWrites())
        if (write.sends(method, path)) return true;
    return false;
}

}  // namespace vesk::testing
