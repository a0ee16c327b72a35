#include "VeskSDK/features/budgets/BudgetFormViewModel.hpp"

#include "VeskSDK/core/DateHelpers.hpp"
#include "VeskSDK/core/Money.hpp"
#include "VeskSDK/model/CategoryBudget.hpp"
#include "VeskSDK/viewmodel/WriteRecord.hpp"
#include "platform/runtime/MainQueue.hpp"

namespace vesk {

BudgetFormViewModel::BudgetFormViewModel(VeskAuthCredentials credentials, std::optional<Period> dateFilter)
    : VeskViewModel(std::move(credentials), std::move(dateFilter), false, false) {}

std::shared_ptr<BudgetFormViewModel> BudgetFormViewModel::make(VeskAuthCredentials credentials,
                                                               std::optional<Period> dateFilter) {
    return makeViewModel<BudgetFormViewModel>(std::move(credentials), std::move(dateFilter));
}

platform::Json budgetOf(double amount) { return platform::Json{{"amount", amount}}; }

platform::Task<Written<std::vector<CategoryBudget>>> BudgetFormViewModel::setBudget(double amount) {
    auto self = std::static_pointer_cast<BudgetFormViewModel>(shared_from_this());
    return takeCall(WriteTap<std::vector<CategoryBudget>>{
        .write = WriteRecord::shared().write(credentials(), WriteKey::monthlyBudget()),
        .sent = budgetOf(amount),
        .send = [self, amount](SentOver over) { return self->setBudgetOver(amount, std::move(over)); },
    });
}

platform::Task<Written<std::vector<CategoryBudget>>> BudgetFormViewModel::setBudgetOver(double amount, SentOver) {
    auto self = std::static_pointer_cast<BudgetFormViewModel>(shared_from_this());
    auto& main = platform::MainQueue::shared();
    // Raised before the hop, in the order the loads are asked for: a load still waiting for a worker
    // cannot raise it again after a newer one has lowered it.
    main.post([self] { self->loading = true; });
    co_await platform::onWorker();
    // The budget of one month: the month the form's period begins in.
    const std::optional<platform::Date> from = getDates().from;
    const Period month = from ? Period{startOfMonth(*from), startOfMonth(*from)} : Period{};
    const std::string summary = "/budget?" + getPeriodParams(month, "start_date", "end_date");
    // After a lost answer the budget was set when that month's summary read again budgets the amount.
    WriteCheck check = ReadBack::checkShows<BudgetSummary>(
        credentials(), summary, [amount](const std::optional<BudgetSummary>& read) {
            return read && Money::of(read->budgetedAmount) == Money::of(amount);
        });
    // An error envelope decodes too (its data is optional): only the stored budgets mean the budget was set.
    Written<std::vector<CategoryBudget>> written =
        co_await makeWrite<std::vector<CategoryBudget>>("/budget", budgetOf(amount), "POST", std::move(check));
    main.post([self] { self->loading = false; });
    co_return written;
}

}  // namespace vesk
