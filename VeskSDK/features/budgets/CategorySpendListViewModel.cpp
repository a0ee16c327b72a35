/*
 * Loads one period's category budget figures and budget summary side by side, and saves edited
 * category budgets through a write tap. The save moves the rows back to loading, sends the PUT,
 * then loads the category rows again before handing back its result. The period comes from the
 * shared dates, so `reload` sets it before loading. When a save's answer is lost, `holdBudgets`
 * checks the category figures read again to settle it. `sentBudgets` and `budgetsSent` convert a
 * save's budgets to and from the JSON object the record keeps.
 */
#include "VeskSDK/features/budgets/CategorySpendListViewModel.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "VeskSDK/core/Money.hpp"

#include "VeskSDK/features/budgets/BudgetSummaryLoad.hpp"
#include "VeskSDK/model/CategoryBudget.hpp"
#include "VeskSDK/viewmodel/WriteRecord.hpp"
#include "platform/runtime/MainQueue.hpp"

namespace vesk {
namespace {

// Holds its own shared pointer, so the model stays alive for the whole detached first load.
platform::Task<void> runFirstLoad(std::shared_ptr<CategorySpendListViewModel> viewModel) {
    co_await viewModel->getBudgetData();
}

// Whether the category figures read hold every budget sent.
bool holdBudgets(const std::optional<std::vector<CategoryBudgetSpend>>& rows, const std::vector<CategoryBudget>& sent) {
    // A read with no rows counts as empty, so it holds nothing except an empty list of sent
    // budgets.
    const std::vector<CategoryBudgetSpend> read = rows.value_or(std::vector<CategoryBudgetSpend>{});
    // Each sent budget needs a row with the same category and an equal Money amount. For example,
    // sent {food: 100} is held by a row food/100 but not by food/100.5.
    return std::ranges::all_of(sent, [&read](const CategoryBudget& budget) {
        return std::ranges::any_of(read, [&budget](const CategoryBudgetSpend& row) {
            return row.categoryID == budget.categoryID &&
                   Money::of(row.budgetedAmount) == Money::of(budget.budgetedAmount);
        });
    });
}

}  // namespace

// Keys come out in map order, one entry per category id.
platform::Json sentBudgets(const std::map<std::string, double>& budgets) {
    platform::Json sent = platform::Json::object();
    for (const auto& [id, amount] : budgets) sent[id] = amount;
    return sent;
}

std::map<std::string, double> budgetsSent(const platform::Json& sent) {
    std::map<std::string, double> budgets;
    // Anything but an object yields no budgets.
    if (!sent.is_object()) return budgets;
    for (const auto& [id, amount] : sent.items())
        if (amount.is_number()) budgets[id] = amount.get<double>();
    return budgets;
}

CategorySpendListViewModel::CategorySpendListViewModel(VeskAuthCredentials credentials,
                                                       std::optional<Period> dateFilter)
    : VeskViewModel(std::move(credentials), std::move(dateFilter), false, false) {}

std::shared_ptr<CategorySpendListViewModel> CategorySpendListViewModel::make(VeskAuthCredentials credentials,
                                                                             std::optional<Period> dateFilter) {
    return makeViewModel<CategorySpendListViewModel>(std::move(credentials), std::move(dateFilter));
}

// Detached, so `started` returns at once and the load finishes on its own.
void CategorySpendListViewModel::started() { runFirstLoad(sharedSelf()).detach(); }

platform::Task<void> CategorySpendListViewModel::getBudgetData() {
    // Keeps the model alive across both awaits, even if its owner lets go meanwhile.
    auto self = sharedSelf();
    // Both start before either is awaited, so their requests overlap.
    platform::Task<void> categories = self->getCategoryBudgetSpend();
    platform::Task<void> summary = self->getBudgetSummary();
    // Awaiting in this order does not delay the summary, which is already running; this returns
    // only when the later of the two ends.
    co_await categories;
    co_await summary;
}

platform::Task<void> CategorySpendListViewModel::reload(std::optional<Period> dateFilter) {
    auto self = sharedSelf();
    // Set before loading so `getPeriodParams` reads the new period; with no filter, the current
    // period is loaded again.
    if (dateFilter) selectDates(*dateFilter);
    co_await self->getBudgetData();
}

platform::Task<void> CategorySpendListViewModel::getBudgetSummary() {
    return loadBudgetSummary(sharedSelf());
}

platform::Task<void> CategorySpendListViewModel::getCategoryBudgetSpend() {
    const std::string period = getPeriodParams(getDates(), "start_date", "end_date");
    // The answer is written into `categoryBudgetSpend`, the same read the save puts back to
    // loading.
    return loadRead("/budget/category?" + period + "&is_spend=true", &categoryBudgetSpend);
}

platform::Task<Written<std::vector<CategoryBudget>>> CategorySpendListViewModel::updateBudget(BudgetUpdate data) {
    auto self = sharedSelf();
    // No request is sent and no record is written.
    if (data.budget.empty()) co_return Written<std::vector<CategoryBudget>>{.outcome = WriteOutcome::done};
    std::map<std::string, double> budgets;
    // A repeated category id keeps its last amount: food 100 then food 120 is sent as food 120.
    for (const CategoryBudget& budget : data.budget) budgets[budget.categoryID] = budget.budgetedAmount;
    platform::Task<Written<std::vector<CategoryBudget>>> call = takeCall(WriteTap<std::vector<CategoryBudget>>{
        .write = WriteRecord::shared().write(credentials(), WriteKey::categoryBudgets()),
        .sent = sentBudgets(budgets),
        .send = [self, data](SentOver over) { return self->updateBudgetOver(data, std::move(over)); },
    });
    co_return co_await std::move(call);
}

platform::Task<Written<std::vector<CategoryBudget>>> CategorySpendListViewModel::updateBudgetOver(BudgetUpdate data,
                                                                                                 SentOver) {
    auto self = sharedSelf();
    // The rows are loading from the tap: the budgets they show are being replaced.
    co_await platform::onMain();
    const std::string figures =
        "/budget/category?" + getPeriodParams(getDates(), "start_date", "end_date") + "&is_spend=true";
    // Uses the same URL the reload will use, so the loading rows and the answer that ends them
    // belong to one period.
    categoryBudgetSpend.begin(figures);
    // The write and its read-back run off the main queue.
    co_await platform::onWorker();
    // After a lost answer: the period's category figures read again hold every budget sent. The check holds no view
    // model: the save stays in the customer's record after the list that sent it has gone.
    WriteCheck check = ReadBack::checkShows<std::vector<CategoryBudgetSpend>>(
        credentials(), figures, [sent = data.budget](const std::optional<std::vector<CategoryBudgetSpend>>& rows) {
            return holdBudgets(rows, sent);
        });
    // An error envelope decodes too (its data is optional): only the stored budgets mean the save went through.
    Written<std::vector<CategoryBudget>> written =
        co_await makeWrite<std::vector<CategoryBudget>>("/budget", data.toMap(), "PUT", std::move(check));
    // Awaited before returning, so the caller gets the outcome only once the rows have been read
    // again.
    co_await self->getCategoryBudgetSpend();
    co_return written;
}

}  // namespace vesk
