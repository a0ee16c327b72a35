#include <algorithm>
#include <cmath>
#include <optional>

#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/core/Money.hpp"
#include "VeskSDK/entry/WriteRows.hpp"
#include "platform/ui/native/NativeInspector.hpp"

namespace vesk::testing {
namespace {

const char* const budgetSummary = R"({"message":"ok","data":{"budgeted_amount":1000,"spent_amount":700,)"
                                  R"("expected_spend_value":500,"expected_spend_percent":50}})";
// Two categories with a budget and Coffee without one, 400 of the 1000 still to hand out.
const char* const budgetCategories =
    R"({"message":"ok","data":[)"
    R"({"category_id":"1","category_desc":"Groceries","budgeted_amount":400,"spent_amount":450,)"
    R"("transactions_count":3,"category":{"categ_id":"1","name":"Groceries","icon":"/media/1.svg"}},)"
    R"({"category_id":"2","category_desc":"Dining","budgeted_amount":200,"spent_amount":80,)"
    R"("transactions_count":3,"category":{"categ_id":"2","name":"Dining","icon":"/media/2.svg"}},)"
    R"({"category_id":"3","category_desc":"Coffee","budgeted_amount":0,"spent_amount":35,)"
    R"("transactions_count":3,"category":{"categ_id":"3","name":"Coffee","icon":"/media/3.svg"}}]})";
const char* const budgetsStored = R"({"message":"ok","data":[]})";

// The budget screens' reads (the customer's transaction dates among them: a read that fails says so in a toast over
// the screen's top), and both budget writes answered as done.
void serveBudgets(testsupport::TestServer& server) {
    server.on("GET", "/v1/customers/current", testsupport::TestAnswer{.body = R"({"message":"ok","data":{}})"});
    server.on("GET", "/v1/budget", testsupport::TestAnswer{.body = budgetSummary});
    server.on("GET", "/v1/budget/category", testsupport::TestAnswer{.body = budgetCategories});
    server.on("POST", "/v1/budget", testsupport::TestAnswer{.body = budgetsStored});
    server.on("PUT", "/v1/budget", testsupport::TestAnswer{.body = budgetsStored});
}

// The texts `text` on screen, from the top down.
std::vector<platform::InspectedView> budgetTextsDown(FakeWindow& window, const std::string& text) {
    std::vector<platform::InspectedView> found =
        window.inspector.findAll([&](const platform::Node& n) { return n.typeName() == "Text" && n.text() == text; });
    std::ranges::sort(found, {}, [](const platform::InspectedView& v) { return v.frame().minY(); });
    return found;
}

// On the budget screen: the monthly budget's popup open (its title row's Edit, the topmost, opens it; a closed popup
// keeps its form below the window), "12" typed into its form.
void budgetPopupTyped(FakeWindow& window) {
    const std::vector<platform::InspectedView> titles = budgetTextsDown(window, tr("vesk_sdk_str_edit_monthly_budget"));
    const bool open = !titles.empty() && titles.front().frame().minY() < window.window.size().height;
    if (!open) {
        const std::vector<platform::InspectedView> edits = budgetTextsDown(window, tr("vesk_sdk_str_edit"));
        if (edits.empty()) return;
        edits.front().tap();
        window.settle();
    }
    typeOverFirstField(window, "12");
}

// The category budgets' Edit: the lowest one (the budget screen's title row has its own above it).
std::optional<platform::InspectedView> categoriesEdit(FakeWindow& window) {
    const std::vector<platform::InspectedView> edits = budgetTextsDown(window, tr("vesk_sdk_str_edit"));
    if (edits.empty()) return std::nullopt;
    return edits.back();
}

// In the category budgets: into edit mode, a step up for Groceries (the top row, clear of the buttons pinned to the
// foot of the screen), Save. After a save nobody could decide the list stays in edit mode with the step staged: Save
// alone. Where the save is held, Edit takes no tap and nothing is sent.
void saveGroceriesStep(FakeWindow& window) {
    if (window.inspector.countText(tr("vesk_sdk_str_save")) == 0) {
        const std::optional<platform::InspectedView> edit = categoriesEdit(window);
        if (!edit || !edit->isEnabled()) return;
        edit->tap();
        window.settle();
        if (window.inspector.countText("Groceries") == 0) return;
        // Groceries' stepper, beside its figure: its step up right of it.
        const double rowY = window.inspector.findText("Groceries").frame().midY();
        std::optional<platform::Rect> figure;
        for (const platform::InspectedView& v : window.inspector.findAll(
                 [](const platform::Node& n) { return n.typeName() == "Text" && n.text() == "400"; })) {
            if (!figure || std::abs(v.frame().midY() - rowY) < std::abs(figure->midY() - rowY)) figure = v.frame();
        }
        if (!figure) return;
        window.window.tap({figure->maxX() + 16, figure->midY()});
        window.settle();
    }
    if (window.inspector.countText(tr("vesk_sdk_str_save")) == 0) return;
    window.inspector.findText(tr("vesk_sdk_str_save")).tap();
}

bool categoriesEditHeld(FakeWindow& window) {
    const std::optional<platform::InspectedView> edit = categoriesEdit(window);
    return edit && !edit->isEnabled();
}

// Whether a text on screen holds `part`.
bool showsTextWith(FakeWindow& window, const std::string& part) {
    return !window.inspector
                .findAll([&](const platform::Node& n) {
                    return n.typeName() == "Text" && n.text().find(part) != std::string::npos;
                })
                .empty();
}

// The form's amount field holds nothing.
bool budgetFieldEmpty(FakeWindow& window) {
    platform::NativeInspector native(window.window);
    for (platform::NativeView* view : native.nativeViews()) {
        if (auto* field = dynamic_cast<platform::TextField*>(view)) return field->text().empty();
    }
    return false;
}

// The screens over the monthly budget: the budget screen, whose card shows it (4.32K after the write), and the host's
// form, which shows nothing of it and says a budget set elsewhere with its amount.
OverScreen budgetScreenOverMonthly() {
    return OverScreen{
        .name = "the budget screen",
        .show = [](const VeskSDKManager& manager) { return manager.BudgetComponent(); },
        .showObjc = [](const VeskSDKObjcManager& manager) { return manager.BudgetComponent(); },
        .toldDone = tr("vesk_sdk_str_budgets_set_successfully"),
        .toldRefused = tr("vesk_sdk_str_budgets_not_updated"),
        .changed =
            [](testsupport::TestServer& server) {
                server.on("GET", "/v1/budget",
                          testsupport::TestAnswer{.body = R"({"message":"ok","data":{"budgeted_amount":4321,)"
                                                          R"("spent_amount":700,"expected_spend_value":500,)"
                                                          R"("expected_spend_percent":50}})"});
            },
        .showsChanged = [](FakeWindow& window) { return showsTextWith(window, "4.32K"); },
    };
}
OverScreen budgetForm() {
    return OverScreen{
        .name = "the host's budget form",
        .show = [](const VeskSDKManager& manager) { return manager.BudgetFormComponent(); },
        .showObjc = [](const VeskSDKObjcManager& manager) { return manager.BudgetFormComponent(); },
        .toldDone = trNamed("vesk_sdk_str_monthly_budget_set_to_x", laidOutMoney(asMoney(12, tr("vesk_sdk_str_aed")))),
        .toldRefused = tr("vesk_sdk_str_budgets_not_updated"),
    };
}

// The category budgets on their own over the monthly budget: they never tell its outcome, but hand out what the
// monthly budget leaves, which they read again (in edit mode, 3.72K AED left of 4,321 after the write).
OverScreen categoryListOverMonthly() {
    return OverScreen{
        .name = "the category budgets",
        .show = [](const VeskSDKManager& manager) { return manager.CategorySpendListComponent(); },
        .showObjc = [](const VeskSDKObjcManager& manager) { return manager.CategorySpendListComponent(); },
        .changed = budgetScreenOverMonthly().changed,
        .showsChanged =
            [](FakeWindow& window) {
                const std::optional<platform::InspectedView> edit = categoriesEdit(window);
                if (!edit) return false;
                edit->tap();
                window.settle();
                return showsTextWith(window, "3.72K");
            },
    };
}

// The screens over the category budgets: the list on its own and the budget screen holding it, each showing
// Groceries' budget (477 after the write).
OverScreen categoryBudgetsOn(std::string name, std::function<platform::AnyView(const VeskSDKManager&)> show,
                             std::function<std::unique_ptr<platform::HostingController>(const VeskSDKObjcManager&)> objc) {
    return OverScreen{
        .name = std::move(name),
        .show = std::move(show),
        .showObjc = std::move(objc),
        .toldDone = tr("vesk_sdk_str_budgets_updated_successfully"),
        .toldRefused = tr("vesk_sdk_str_budgets_not_updated"),
        .changed =
            [](testsupport::TestServer& server) {
                const std::string groceries = R"("budgeted_amount":400)";
                std::string changed = budgetCategories;
                changed.replace(changed.find(groceries), groceries.size(), R"("budgeted_amount":477)");
                server.on("GET", "/v1/budget/category", testsupport::TestAnswer{.body = changed});
            },
        .showsChanged = [](FakeWindow& window) { return showsTextWith(window, "477"); },
    };
}
OverScreen categoryList() {
    return categoryBudgetsOn(
        "the category budgets", [](const VeskSDKManager& manager) { return manager.CategorySpendListComponent(); },
        [](const VeskSDKObjcManager& manager) { return manager.CategorySpendListComponent(); });
}
OverScreen budgetScreenOverCategories() {
    return categoryBudgetsOn(
        "the budget screen", [](const VeskSDKManager& manager) { return manager.BudgetComponent(); },
        [](const VeskSDKObjcManager& manager) { return manager.BudgetComponent(); });
}

// The category budgets' save from the list that `show` shows.
WriteRow categoryBudgetsRow(std::string name, std::function<platform::AnyView(const VeskSDKManager&)> show,
                            std::vector<OverScreen> over) {
    return WriteRow{
        .name = std::move(name),
        .serve = serveBudgets,
        .method = "PUT",
        .path = "/v1/budget",
        .settlingPath = "/v1/budget/category",
        // Each category budget as the save set it.
        .made =
            [](testsupport::TestServer& server, const testsupport::RecordedRequest& sent) {
                platform::Json categories = platform::Json::parse(budgetCategories);
                // Parsed into a name of its own: a range over a member of a temporary dangles.
                const platform::Json body = platform::Json::parse(sent.body);
                for (const platform::Json& budget : body.at("budget")) {
                    for (platform::Json& row : categories["data"])
                        if (row["category_id"] == budget["category_id"]) row["budgeted_amount"] = budget["budgeted_amount"];
                }
                server.on("GET", "/v1/budget/category", testsupport::TestAnswer{.body = categories.dump()});
            },
        .show = std::move(show),
        .send = saveGroceriesStep,
        .showsOnItsWay = categoriesEditHeld,
        .over = std::move(over),
    };
}

}  // namespace

// The monthly budget as the write set it.
void monthlyBudgetMade(testsupport::TestServer& server, const testsupport::RecordedRequest& sent) {
    platform::Json summary = platform::Json::parse(budgetSummary);
    summary["data"]["budgeted_amount"] = platform::Json::parse(sent.body).at("amount");
    server.on("GET", "/v1/budget", testsupport::TestAnswer{.body = summary.dump()});
}

std::vector<WriteRow> budgetWriteRows() {
    const std::vector<std::vector<WriteRow>> rows = {
        throughBothEntryObjects(WriteRow{
            .name = "monthly budget from the host's budget form",
            // With what the budget screen beside it reads.
            .serve = serveBudgets,
            .method = "POST",
            .path = "/v1/budget",
            .settlingPath = "/v1/budget",
            .made = monthlyBudgetMade,
            .show = [](const VeskSDKManager& manager) { return manager.BudgetFormComponent(); },
            .send =
                [](FakeWindow& window) {
                    typeOverFirstField(window, "12");
                    window.inspector.findText("Confirm").tap();
                },
            // With an amount typed, for an empty field holds Confirm as well.
            .showsOnItsWay =
                [](FakeWindow& window) {
                    typeOverFirstField(window, "12");
                    return !window.inspector.findText("Confirm").isEnabled();
                },
            // The host's form tells its owner alone (a callback the factories leave empty): its amount emptied, and
            // with nothing to settle, Confirm takes no tap.
            .showsDone =
                [](FakeWindow& window) {
                    return budgetFieldEmpty(window) && !window.inspector.findText("Confirm").isEnabled();
                },
            .over = {categoryListOverMonthly(), budgetForm(), budgetScreenOverMonthly()},
        }, [](const VeskSDKObjcManager& manager) { return manager.BudgetFormComponent(); }),
        throughBothEntryObjects(WriteRow{
            .name = "monthly budget from the budget screen",
            .serve = serveBudgets,
            .method = "POST",
            .path = "/v1/budget",
            .settlingPath = "/v1/budget",
            .made = monthlyBudgetMade,
            .show = [](const VeskSDKManager& manager) { return manager.BudgetComponent(); },
            .send =
                [](FakeWindow& window) {
                    budgetPopupTyped(window);
                    window.inspector.findText("Confirm").tap();
                },
            .showsOnItsWay =
                [](FakeWindow& window) {
                    budgetPopupTyped(window);
                    return !window.inspector.findText("Confirm").isEnabled();
                },
            .over = {budgetScreenOverMonthly(), categoryListOverMonthly(), budgetForm()},
        }, [](const VeskSDKObjcManager& manager) { return manager.BudgetComponent(); }),
        throughBothEntryObjects(
            categoryBudgetsRow("category budgets on their own",
                               [](const VeskSDKManager& manager) { return manager.CategorySpendListComponent(); },
                               {categoryList(), budgetScreenOverCategories()}),
            [](const VeskSDKObjcManager& manager) { return manager.CategorySpendListComponent(); }),
        throughBothEntryObjects(
            categoryBudgetsRow("category budgets on the budget screen",
                               [](const VeskSDKManager& manager) { return manager.BudgetComponent(); },
                               {budgetScreenOverCategories(), categoryList()}),
            [](const VeskSDKObjcManager& manager) { return manager.BudgetComponent(); }),
    };
    std::vector<WriteRow> all;
    for (const std::vector<WriteRow>& pair : rows) all.insert(all.end(), pair.begin(), pair.end());
    return all;
}

}  // namespace vesk::testing
