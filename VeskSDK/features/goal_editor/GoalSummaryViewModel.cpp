#include "VeskSDK/features/goal_editor/GoalSummaryViewModel.hpp"

#include "VeskSDK/features/goal_editor/GoalEditorLoads.hpp"

namespace vesk {
namespace {

platform::Task<void> runAccounts(std::shared_ptr<GoalSummaryViewModel> viewModel) {
    co_await viewModel->getAccounts();
}

// After a lost answer: the goal was created when a goal in progress holds its name, target and deadline (the pages
// of goals in progress are read until one does, or none follows).
platform::Task<std::optional<bool>> goalWasCreated(std::shared_ptr<GoalSummaryViewModel> viewModel,
                                                   platform::Json sent) {
    platform::Json identity = platform::Json::object();
    for (const char* key : {"label", "total_amount", "deadline"}) {
        if (sent.contains(key)) identity[key] = sent[key];
    }
    constexpr int maxPages = 20;
    for (int page = 1; page <= maxPages; ++page) {
        const std::optional<VeskResponse<std::vector<Goal>>> response =
            co_await viewModel->readBackResponse<std::vector<Goal>>("/goal?status=in_progress&page=" +
                                                                    std::to_string(page));
        if (!response) co_return std::nullopt;
        for (const Goal& goal : response->data.value_or(std::vector<Goal>{})) {
            try {
                if (holdsWhatWasSent(platform::encodeJson(goal), identity)) co_return true;
            } catch (...) {
            }
        }
        if (!response->next || !response->data || response->data->empty()) break;
    }
    co_return false;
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

platform::Task<Written<Goal>> GoalSummaryViewModel::createGoal(Goal data) {
    auto self = std::static_pointer_cast<GoalSummaryViewModel>(shared_from_this());
    auto& main = platform::MainQueue::shared();
    // Raised before the hop, in the order the loads are asked for: a load still waiting for a worker
    // cannot raise it again after a newer one has lowered it.
    main.post([self] { self->loading = true; });
    co_await platform::onWorker();
    Written<Goal> created;
    // A goal that cannot be encoded has been reported by toMap(); nothing is sent for it.
    if (std::optional<platform::Json> body = data.toMap()) {
        WriteCheck check = [self, sent = *body] { return goalWasCreated(self, sent); };
        platform::Task<Written<Goal>> request =
            makeWrite<Goal>(std::string("/goal"), std::move(*body), std::string("POST"), std::move(check));
        created = co_await std::move(request);
    }
    main.post([self] { self->loading = false; });
    co_return created;
}

}  // namespace vesk
