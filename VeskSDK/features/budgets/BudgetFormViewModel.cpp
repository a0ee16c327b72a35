#include "VeskSDK/features/budgets/BudgetFormViewModel.hpp"

#include "VeskSDK/model/CategoryBudget.hpp"
#include "platform/runtime/MainQueue.hpp"

namespace vesk {

BudgetFormViewModel::BudgetFormViewModel(VeskAuthCredentials credentials, std::optional<Period> dateFilter)
    : VeskViewModel(std::move(credentials), std::move(dateFilter), false, false) {}

std::shared_ptr<BudgetFormViewModel> BudgetFormViewModel::make(VeskAuthCredentials credentials,
                                                               std::optional<Period> dateFilter) {
    return makeViewModel<BudgetFormViewModel>(std::move(credentials), std::move(dateFilter));
}

platform::Task<bool> BudgetFormViewModel::setBudget(double amount) {
    auto self = std::static_pointer_cast<BudgetFormViewModel>(shared_from_this());
    auto& main = platform::MainQueue::shared();
    // Raised before the hop, in the order the loads are asked for: a load still waiting for a worker
    // cannot raise it again after a newer one has lowered it.
    main.post([self] { self->loading = true; });
    co_await platform::onWorker();
    platform::Json params = platform::Json::object();
    params["amount"] = amount;
    std::optional<VeskResponse<std::vector<CategoryBudget>>> response =
        co_await makeWrite<std::vector<CategoryBudget>>("/budget", std::move(params), "POST");
    // An error envelope decodes too (its data is optional): only the stored budgets mean the budget was set.
    const bool saved = response && response->data.has_value();
    main.post([self] { self->loading = false; });
    co_return saved;
}

}  // namespace vesk
