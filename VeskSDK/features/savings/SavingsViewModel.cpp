#include "VeskSDK/features/savings/SavingsViewModel.hpp"

#include "VeskSDK/core/VeskError.hpp"
#include "platform/runtime/MainQueue.hpp"

namespace vesk {
namespace {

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
    auto self = sharedSelf();
    co_await platform::onMain();
    platform::Task<void> transactionsLoad = getTransactions();
    platform::Task<void> savingsLoad = getSavings();
    co_await transactionsLoad;
    co_await savingsLoad;
}

platform::Task<void> SavingsViewModel::getSavings() {
    auto self = sharedSelf();
    co_await platform::onMain();
    const std::uint64_t load = savingsLoads_.begin();
    const std::string path = "/savings?" + getPeriodParams(getDates(), "start_date", "end_date");
    auto& main = platform::MainQueue::shared();
    main.post([self] { self->loadingSavings = true; });
    std::optional<VeskResponse<Savings>> response =
        co_await makeRequest<Savings>(path, platform::Json::object(), "GET", false);
    co_await platform::onMain();
    // A newer load owns the plan and the flag now.
    if (!savingsLoads_.isNewest(load)) co_return;
    const bool failed = !response.has_value();
    std::optional<Savings> plan = response ? std::move(response->data) : std::nullopt;
    main.post([self, failed, plan = std::move(plan)] {
        // A failed load is no answer: the plan shown before stays.
        if (!failed) self->savings = plan;
        self->savingsLoadFailed = failed;
    });
    main.post([self] { self->loadingSavings = false; });
}

platform::Task<void> SavingsViewModel::getTransactions() {
    auto self = sharedSelf();
    co_await platform::onMain();
    const std::uint64_t load = transactionsLoads_.begin();
    const std::string path =
        "/transaction?" + getPeriodParams(getDates(), "start_date", "end_date") + "&rounded_amount=true";
    auto& main = platform::MainQueue::shared();
    main.post([self] { self->loadingTransactions = true; });
    std::optional<VeskResponse<std::vector<VeskTransaction>>> response =
        co_await makeRequest<std::vector<VeskTransaction>>(path, platform::Json::object(), "GET", false);
    co_await platform::onMain();
    if (!transactionsLoads_.isNewest(load)) co_return;
    // A failed load keeps the rows shown; an answer without data is an empty list.
    if (response) {
        main.post([self, rows = std::move(response->data)]() mutable {
            self->transactions = rows ? std::move(*rows) : std::vector<VeskTransaction>{};
        });
    }
    main.post([self] { self->loadingTransactions = false; });
}

}  // namespace vesk
