#include "VeskSDK/features/savings/AllocateSavingsViewModel.hpp"

#include <cmath>

#include "VeskSDK/core/VeskError.hpp"
#include "VeskSDK/features/goals/GoalTransfers.hpp"
#include "VeskSDK/viewmodel/ReadBack.hpp"
#include "VeskSDK/viewmodel/WriteRecord.hpp"
#include "platform/runtime/MainQueue.hpp"

namespace vesk {
namespace {

platform::Task<void> runGoalData(std::shared_ptr<AllocateSavingsViewModel> viewModel) {
    co_await viewModel->getGoalData();
}

std::string goalPath(std::int64_t id) { return "/goal/" + std::to_string(id); }

// After a lost answer, or a yes the kit cannot read: the allocation is recognised by the transfers it leaves on the
// goals it was sent for (`before`: each with the transfers it held when the allocation was sent), whatever amounts
// the back end chose for them (it decides the split, and may have read other savings than the sheet showed). A new
// transfer on any of them proves it made; none on any of them, each read, proves it not made. Holds no view model: the
// allocation may be settled after its sheet has gone.
WriteCheck goalsReceivedSavings(const VeskAuthCredentials& credentials,
                                std::map<std::int64_t, std::optional<std::vector<Transfer>>> before) {
    std::vector<RecordRead> reads;
    for (const auto& [id, transfers] : before) reads.push_back(ReadBack::recordRead<Goal>(credentials, goalPath(id)));
    return WriteCheck{.reads = std::move(reads), .judge = [before = std::move(before)](const RecordsRead& found) {
                          bool unread = before.empty();
                          for (const auto& [id, transfers] : before) {
                              const std::optional<Goal>* goal = ReadBack::found<Goal>(found, goalPath(id));
                              if (!goal) {
                                  unread = true;
                                  continue;
                              }
                              if (*goal && !newTransfers(transfers, (*goal)->transfers).empty())
                                  return WriteVerdict::made;
                          }
                          return unread ? WriteVerdict::cannotTell : WriteVerdict::notMade;
                      }};
}

}  // namespace

platform::Json allocationSent(SavingAllocationType mode, const std::map<std::int64_t, double>& shares) {
    if (mode != SavingAllocationType::percentage) return {{"method", "even"}};
    platform::Json parts = platform::Json::object();
    for (const auto& [id, share] : shares) parts[std::to_string(id)] = share;
    return {{"method", "perc"}, {"goals", std::move(parts)}};
}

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

platform::Task<Written<std::vector<Goal>>> AllocateSavingsViewModel::addSavingsToGoalEqually() {
    return allocateBy(SavingAllocationType::equal, {});
}

platform::Task<Written<std::vector<Goal>>> AllocateSavingsViewModel::addSavingsToGoalByPercentage(
    std::map<std::int64_t, double> data) {
    return allocateBy(SavingAllocationType::percentage, std::move(data));
}

platform::Task<Written<std::vector<Goal>>> AllocateSavingsViewModel::allocateBy(SavingAllocationType mode,
                                                                                std::map<std::int64_t, double> shares) {
    auto self = sharedSelf();
    co_await platform::onMain();
    platform::Task<Written<std::vector<Goal>>> call = takeCall(WriteTap<std::vector<Goal>>{
        .write = WriteRecord::shared().write(credentials(), WriteKey::savingsAllocation()),
        .sent = allocationSent(mode, shares),
        .over = allocationReads(mode, shares),
        .send = [self, mode, shares](SentOver over) { return self->allocateOver(mode, shares, std::move(over)); },
    });
    co_return co_await std::move(call);
}

std::set<std::int64_t> AllocateSavingsViewModel::recipients(SavingAllocationType mode,
                                                            const std::map<std::int64_t, double>& shares) const {
    // Shared evenly by the back end over every goal in progress: those listed are where it shows. By percentage: the
    // goals listed that the shares give money to.
    std::set<std::int64_t> ids;
    for (const Goal& goal : goals.rows()) {
        if (!goal.id) continue;
        const auto share = shares.find(*goal.id);
        const bool given = share != shares.end() && std::isfinite(share->second) && share->second > 0;
        if (mode == SavingAllocationType::equal || given) ids.insert(*goal.id);
    }
    return ids;
}

std::vector<RecordRead> AllocateSavingsViewModel::allocationReads(SavingAllocationType mode,
                                                                  const std::map<std::int64_t, double>& shares) {
    std::vector<RecordRead> reads;
    for (const std::int64_t id : recipients(mode, shares))
        reads.push_back(ReadBack::recordRead<Goal>(credentials(), goalPath(id)));
    return reads;
}

platform::Task<Written<std::vector<Goal>>> AllocateSavingsViewModel::allocateOver(
    SavingAllocationType mode, std::map<std::int64_t, double> shares, SentOver over) {
    auto self = sharedSelf();
    auto& main = platform::MainQueue::shared();
    co_await platform::onMain();
    platform::Json body = platform::Json::object();
    body["source"] = "savings";
    if (mode == SavingAllocationType::percentage) {
        platform::Json rows = platform::Json::array();
        for (const auto& [id, share] : shares) {
            if (!std::isfinite(share)) {
                reportDataValidationError();
                co_return Written<std::vector<Goal>>{};
            }
            rows.push_back({{"id", id}, {"perc", share}});
        }
        body["method"] = "perc";
        body["goals"] = std::move(rows);
    } else {
        body["method"] = "even";
    }
    // Each goal the allocation is sent for, as read for it just now on the write's own road (not as this sheet shows
    // it): its new transfers are told against the ones it held then. Nothing is sent without one of them.
    std::map<std::int64_t, std::optional<std::vector<Transfer>>> before;
    for (const std::int64_t id : recipients(mode, shares)) {
        const std::optional<Goal>* read = ReadBack::found<Goal>(over.found, goalPath(id));
        if (!read) co_return Written<std::vector<Goal>>{};
        if (*read) before[id] = (*read)->transfers;
    }
    main.post([self] { self->loading = true; });
    Written<std::vector<Goal>> written = co_await makeWrite<std::vector<Goal>>(
        "/goal/funds/allocate", std::move(body), "POST", goalsReceivedSavings(credentials(), std::move(before)));
    if (mode == SavingAllocationType::percentage) co_await getGoals(false);
    main.post([self] { self->loading = false; });
    co_return written;
}

}  // namespace vesk
