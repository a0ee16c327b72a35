/*
 * Runs the savings overview's two reads for the chosen period. `started` detaches one task that
 * awaits getSavingsData, which creates both loads before awaiting either. Each load builds its
 * query from the current dates and hands its answer slot to loadRead.
 */
#include "VeskSDK/features/savings/SavingsViewModel.hpp"

#include "platform/runtime/MainQueue.hpp"

namespace vesk {
namespace {

// The shared pointer taken by value keeps the model alive for as long as the detached task runs.
platform::Task<void> runSavingsData(std::shared_ptr<SavingsViewModel> viewModel) {
    co_await viewModel->getSavingsData();
}

}  // namespace

SavingsViewModel::SavingsViewModel(VeskAuthCredentials credentials)
    : VeskViewModel(std::move(credentials), std::nullopt, false, false) {}

std::shared_ptr<SavingsViewModel> SavingsViewModel::make(VeskAuthCredentials credentials) {
    return makeViewModel<SavingsViewModel>(std::move(credentials));
}

void SavingsViewModel::started() { runSavingsData(sharedSelf()).detach(); }

platform::Task<void> SavingsViewModel::getSavingsData() {
    // Held across the suspension points so the model cannot be destroyed while this coroutine is
    // still running.
    auto self = sharedSelf();
    co_await platform::onMain();
    // Both tasks exist before either is awaited, so this returns only after both loads have
    // finished.
    platform::Task<void> transactionsLoad = getTransactions();
    platform::Task<void> savingsLoad = getSavings();
    co_await transactionsLoad;
    co_await savingsLoad;
}

platform::Task<void> SavingsViewModel::getSavings() {
    return loadRead("/savings?" + getPeriodParams(getDates(), "start_date", "end_date"), &savings);
}

platform::Task<void> SavingsViewModel::getTransactions() {
    // The rounded-up rows always come as a list: an answer without one is malformed, not "no rows".
    return loadRead("/transaction?" + getPeriodParams(getDates(), "start_date", "end_date") + "&rounded_amount=true",
                    &transactions, WithoutData::malformed);
}

}  // namespace vesk
