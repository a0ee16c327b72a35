#include "VeskSDK/features/goal_editor/GoalSummaryViewModel.hpp"

#include "VeskSDK/features/goal_editor/GoalEditorLoads.hpp"

namespace vesk {
namespace {

platform::Task<void> runAccounts(std::shared_ptr<GoalSummaryViewModel> viewModel) {
    co_await viewModel->getAccounts();
}

}  // namespace

GoalSummaryViewModel::GoalSummaryViewModel(VeskAuthCredentials credentials, std::optional<Period> dateFilter)
    : VeskViewModel(std::move(credentials), std::move(dateFilter), false, false) {}

std::shared_ptr<GoalSummaryViewModel> GoalSummaryViewModel::make(VeskAuthCredentials credentials,
                                                                 std::optional<Period> dateFilter) {
    return makeViewModel<GoalSummaryViewModel>(std::move(credentials), std::move(dateFilter));
}

void GoalSummaryViewModel::started() {
    runAccounts(std::static_pointer_cast<GoalSummaryViewModel>(shared_from_this())).detach();
}

platform::Task<void> GoalSummaryViewModel::getAccounts() { return loadRead(accountsEndpoint, &accounts); }

platform::Task<std::optional<Goal>> GoalSummaryViewModel::createGoal(Goal data) {
    auto self = std::static_pointer_cast<GoalSummaryViewModel>(shared_from_this());
    auto& main = platform::MainQueue::shared();
    // Raised before the hop, in the order the loads are asked for: a load still waiting for a worker
    // cannot raise it again after a newer one has lowered it.
    main.post([self] { self->loading = true; });
    co_await platform::onWorker();
    std::optional<Goal> created;
    // A goal that cannot be encoded has been reported by toMap(); nothing is sent for it.
    if (std::optional<platform::Json> body = data.toMap()) {
        platform::Task<std::optional<VeskResponse<Goal>>> request =
            makeWrite<Goal>(std::string("/goal"), std::move(*body), std::string("POST"));
        std::optional<VeskResponse<Goal>> response = co_await std::move(request);
        if (response) created = std::move(response->data);
    }
    main.post([self] { self->loading = false; });
    co_return created;
}

}  // namespace vesk
