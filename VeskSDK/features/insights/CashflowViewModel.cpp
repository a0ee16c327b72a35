#include "VeskSDK/features/insights/CashflowViewModel.hpp"

#include "platform/runtime/MainQueue.hpp"

namespace vesk {
namespace {

platform::Task<void> runFirstLoad(std::shared_ptr<CashflowViewModel> viewModel) { co_await viewModel->getCashflow(); }

}  // namespace

CashflowViewModel::CashflowViewModel(VeskAuthCredentials credentials, std::optional<Period> dateFilter)
    : VeskViewModel(std::move(credentials), std::move(dateFilter), false, false) {}

std::shared_ptr<CashflowViewModel> CashflowViewModel::make(VeskAuthCredentials credentials,
                                                           std::optional<Period> dateFilter) {
    return makeViewModel<CashflowViewModel>(std::move(credentials), std::move(dateFilter));
}

void CashflowViewModel::started() {
    runFirstLoad(std::static_pointer_cast<CashflowViewModel>(shared_from_this())).detach();
}

platform::Task<void> CashflowViewModel::getCashflow() {
    // The period is the one chosen when the load was asked for: a later choice starts a load of its own.
    return loadRead("/cashflow?" + getPeriodParams(getDates(), "start_date", "end_date"), &cashflow);
}

}  // namespace vesk
