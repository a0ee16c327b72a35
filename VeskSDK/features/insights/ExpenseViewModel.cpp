#include "VeskSDK/features/insights/ExpenseViewModel.hpp"

#include "platform/runtime/MainQueue.hpp"

namespace vesk {
namespace {

platform::Task<void> runLoad(std::shared_ptr<ExpenseViewModel> viewModel) { co_await viewModel->getTransactions(); }

}  // namespace

ExpenseViewModel::ExpenseViewModel(VeskAuthCredentials credentials, std::optional<Period> dateFilter)
    : VeskViewModel(std::move(credentials), std::move(dateFilter), false, false) {}

std::shared_ptr<ExpenseViewModel> ExpenseViewModel::make(VeskAuthCredentials credentials,
                                                         std::optional<Period> dateFilter) {
    return makeViewModel<ExpenseViewModel>(std::move(credentials), std::move(dateFilter));
}

void ExpenseViewModel::started() { triggerRefresh(); }

void ExpenseViewModel::triggerRefresh() {
    runLoad(std::static_pointer_cast<ExpenseViewModel>(shared_from_this())).detach();
}

platform::Task<void> ExpenseViewModel::getTransactions() {
    // The period is the one chosen when the load was asked for: a later choice starts a load of its own.
    return loadRead("/transaction?" + getPeriodParams(getDates(), "start_date", "end_date") + "&is_spend=true",
                    &transactions);
}

}  // namespace vesk
