#include "VeskSDK/features/savings/AllocateSavingsViewModel.hpp"

#include <cmath>

#include "VeskSDK/core/VeskError.hpp"
#include "VeskSDK/features/goals/GoalTransfers.hpp"
#include "VeskSDK/viewmodel/ReadBack.hpp"
#include "VeskSDK/viewmodel/WriteRecord.hpp"
#include "platform/runtime/MainQueue.hpp"

namespace vesk {
namespace {

// The goals an allocation is sent for, each with the transfers it held just before.
using TransfersBefore = std::map<std::int64_t, std::optional<std::vector<Transfer>>>;

platform::Task<void> runGoalData(std::shared_ptr<AllocateSavingsViewModel> viewModel) {
    co_await viewModel->getGoalData();
}

// After a lost answer, or a yes the kit cannot read: the allocation is recognised by the transfers it leaves on the
// goals it was sent for (`recipients`, each with the transfers it held when the allocation was sent), whatever amounts
// the back end chose for them (it decides the split, and may have read other savings than the sheet showed). A new
// transfer on any of them proves it made; none on any of them, each read, proves it not made. Holds no view model: the
// allocation may be settled after its sheet has gone.
platform::Task<WriteVerdict> goalsReceivedSavings(VeskAuthCredentials credentials, TransfersBefore recipients) {
    bool unread = recipients.empty();
    for (const auto& [id, before] : recipients) {
        const std::optional<std::optional<Goal>> goal =
            co_await ReadBack::record<Goal>(credentials, "/goal/" + std::to_string(id));
        if (!goal) {
            unread = true;
            continue;
        }
        if (*goal && !newTransfers(before, (*goal)->transfers).empty()) co_return WriteVerdict::made;
    }
    co_return unread ? WriteVerdict::cannotTell : WriteVerdict::notMade;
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

platform::Task<Written<std::vector<Goal>>> AllocateSavingsViewModel::allocate(platform::Json body,
                                                                              std::set<std::int64_t> goals) {
    auto self = sharedSelf();
    co_await platform::onMain();
    // Each goal the allocation is sent for, read for it now on the write's own road (not as this sheet shows it): its
    // new transfers are told against the ones it holds now. Nothing is sent when one of them cannot be read.
    TransfersBefore recipients;
    for (const std::int64_t id : goals) {
        platform::Task<std::optional<std::optional<Goal>>> reading =
            ReadBack::record<Goal>(credentials(), "/goal/" + std::to_string(id));
        const std::optional<std::optional<Goal>> read = co_await std::move(reading);
        if (!read) co_return Written<std::vector<Goal>>{};
        if (*read) recipients[id] = (*read)->transfers;
    }
    WriteCheck check = [customer = credentials(), recipients] { return goalsReceivedSavings(customer, recipients); };
    platform::Task<Written<std::vector<Goal>>> sending =
        makeWrite<std::vector<Goal>>("/goal/funds/allocate", std::move(body), "POST", std::move(check),
                                     WriteKey::savingsAllocation());
    Written<std::vector<Goal>> written = co_await std::move(sending);
    co_return written;
}

platform::Task<Written<std::vector<Goal>>> AllocateSavingsViewModel::addSavingsToGoalEqually() {
    auto self = sharedSelf();
    auto& main = platform::MainQueue::shared();
    co_await platform::onMain();
    // Shared by the back end over every goal in progress: those listed are where it shows.
    std::set<std::int64_t> recipients;
    for (const Goal& goal : goals.rows())
        if (goal.id) recipients.insert(*goal.id);
    main.post([self] { self->loading = true; });
    platform::Json body = platform::Json::object();
    body["source"] = "savings";
    body["method"] = "even";
    Written<std::vector<Goal>> written = co_await allocate(std::move(body), std::move(recipients));
    main.post([self] { self->loading = false; });
    co_return written;
}

platform::Task<Written<std::vector<Goal>>> AllocateSavingsViewModel::addSavingsToGoalByPercentage(
    std::map<std::int64_t, double> data) {
    auto self = sharedSelf();
    auto& main = platform::MainQueue::shared();
    co_await platform::onMain();
    // The goals shown that the shares give money to.
    std::set<std::int64_t> recipients;
    for (const Goal& goal : goals.rows()) {
        const auto share = goal.id ? data.find(*goal.id) : data.end();
        if (share != data.end() && std::isfinite(share->second) && share->second > 0) recipients.insert(*goal.id);
    }
    platform::Json rows = platform::Json::array();
    for (const auto& [id, share] : data) {
        if (!std::isfinite(share)) {
            reportDataValidationError();
            co_return Written<std::vector<Goal>>{};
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
    Written<std::vector<Goal>> written = co_await allocate(std::move(body), std::move(recipients));
    co_await getGoals(false);
    main.post([self] { self->loading = false; });
    co_return written;
}

}  // namespace vesk
