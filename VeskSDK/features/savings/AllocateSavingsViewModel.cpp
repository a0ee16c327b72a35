#include "VeskSDK/features/savings/AllocateSavingsViewModel.hpp"

#include <cmath>

#include "VeskSDK/core/VeskError.hpp"
#include "platform/runtime/MainQueue.hpp"

namespace vesk {
namespace {

platform::Task<void> runGoalData(std::shared_ptr<AllocateSavingsViewModel> viewModel) {
    co_await viewModel->getGoalData();
}

}  // namespace

AllocateSavingsViewModel::AllocateSavingsViewModel(VeskAuthCredentials credentials, std::optional<Period> dateFilter)
    : GoalDataLoader(std::move(credentials), std::move(dateFilter), false, false) {}

std::shared_ptr<AllocateSavingsViewModel> AllocateSavingsViewModel::make(VeskAuthCredentials credentials,
                                                                         std::optional<Period> dateFilter) {
    return makeViewModel<AllocateSavingsViewModel>(std::move(credentials), std::move(dateFilter));
}

void AllocateSavingsViewModel::started() { runGoalData(sharedSelf()).detach(); }

platform::Task<void> AllocateSavingsViewModel::getGoals(bool next) {
    return loadGoalPage(next, "&status=in_progress", "");
}

platform::Task<bool> AllocateSavingsViewModel::allocate(platform::Json body) {
    std::optional<VeskResponse<std::vector<Goal>>> response =
        co_await makeWrite<std::vector<Goal>>("/goal/funds/allocate", std::move(body), "POST");
    co_return response && response->data.has_value();
}

platform::Task<bool> AllocateSavingsViewModel::addSavingsToGoalEqually() {
    auto self = sharedSelf();
    auto& main = platform::MainQueue::shared();
    main.post([self] { self->loading = true; });
    platform::Json body = platform::Json::object();
    body["source"] = "savings";
    body["method"] = "even";
    const bool allocated = co_await allocate(std::move(body));
    main.post([self] { self->loading = false; });
    co_return allocated;
}

platform::Task<bool> AllocateSavingsViewModel::addSavingsToGoalByPercentage(std::map<std::int64_t, double> data) {
    auto self = sharedSelf();
    auto& main = platform::MainQueue::shared();
    platform::Json rows = platform::Json::array();
    for (const auto& [id, share] : data) {
        if (!std::isfinite(share)) {
            reportDataValidationError();
            co_return false;
        }
        platform::Json row = platform::Json::object();
        row["id"] = id;
        row["perc"] = share;
        rows.push_back(std::move(row));
    }
    main.post([self] { self->loading = true; });
    platform::Json body = platform::Json::object();
    body["source"] = "savings";
    body["method"] = "perc";
    body["goals"] = std::move(rows);
    const bool allocated = co_await allocate(std::move(body));
    co_await getGoals(false);
    main.post([self] { self->loading = false; });
    co_return allocated;
}

}  // namespace vesk
