#include "VeskSDK/features/savings/AllocateSavingsViewModel.hpp"

#include <cmath>

#include "VeskSDK/core/Money.hpp"
#include "VeskSDK/core/VeskError.hpp"
#include "platform/runtime/MainQueue.hpp"

namespace vesk {
namespace {

platform::Task<void> runGoalData(std::shared_ptr<AllocateSavingsViewModel> viewModel) {
    co_await viewModel->getGoalData();
}

// After a lost answer: the allocation went through when a goal that was to receive money holds more than it did.
platform::Task<std::optional<bool>> goalsReceivedSavings(std::shared_ptr<AllocateSavingsViewModel> viewModel,
                                                         std::map<std::int64_t, double> recipients) {
    bool received = false;
    for (const auto& [id, before] : recipients) {
        const std::optional<std::optional<Goal>> goal =
            co_await viewModel->readBack<Goal>("/goal/" + std::to_string(id));
        if (!goal) co_return std::nullopt;
        received = received || (*goal && Money::of((*goal)->savedAmount.value_or(0)) > Money::of(before));
    }
    co_return received;
}

// What each shown goal that `share` gives money holds now.
template <class Share>
std::map<std::int64_t, double> savedBefore(const std::vector<Goal>& goals, Share share) {
    std::map<std::int64_t, double> saved;
    for (const Goal& goal : goals) {
        if (goal.id && share(*goal.id)) saved[*goal.id] = goal.savedAmount.value_or(0);
    }
    return saved;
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

platform::Task<WriteOutcome> AllocateSavingsViewModel::allocate(platform::Json body,
                                                              std::map<std::int64_t, double> recipients) {
    auto self = sharedSelf();
    WriteCheck check = [self, recipients] { return goalsReceivedSavings(self, recipients); };
    const Written<std::vector<Goal>> written =
        co_await makeWrite<std::vector<Goal>>("/goal/funds/allocate", std::move(body), "POST", std::move(check));
    co_return written.outcome;
}

platform::Task<WriteOutcome> AllocateSavingsViewModel::addSavingsToGoalEqually() {
    auto self = sharedSelf();
    auto& main = platform::MainQueue::shared();
    co_await platform::onMain();
    std::map<std::int64_t, double> recipients = savedBefore(goals.rows(), [](std::int64_t) { return true; });
    main.post([self] { self->loading = true; });
    platform::Json body = platform::Json::object();
    body["source"] = "savings";
    body["method"] = "even";
    const WriteOutcome outcome = co_await allocate(std::move(body), std::move(recipients));
    main.post([self] { self->loading = false; });
    co_return outcome;
}

platform::Task<WriteOutcome> AllocateSavingsViewModel::addSavingsToGoalByPercentage(
    std::map<std::int64_t, double> data) {
    auto self = sharedSelf();
    auto& main = platform::MainQueue::shared();
    co_await platform::onMain();
    std::map<std::int64_t, double> recipients = savedBefore(goals.rows(), [&data](std::int64_t id) {
        const auto share = data.find(id);
        return share != data.end() && share->second > 0;
    });
    platform::Json rows = platform::Json::array();
    for (const auto& [id, share] : data) {
        if (!std::isfinite(share)) {
            reportDataValidationError();
            co_return WriteOutcome::refused;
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
    const WriteOutcome outcome = co_await allocate(std::move(body), std::move(recipients));
    co_await getGoals(false);
    main.post([self] { self->loading = false; });
    co_return outcome;
}

}  // namespace vesk
