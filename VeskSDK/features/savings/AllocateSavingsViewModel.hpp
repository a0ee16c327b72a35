#pragma once
// The data of the allocation of savings to goals: the savings figures of the period, the goals still in progress
// (page by page, with the back end's count of all of them) and the goal types; and the two allocations, evenly or by
// a share per goal.
//
// Created with AllocateSavingsViewModel::make, which starts the three loads together. The goals are paged by the
// loader (GoalDataLoader::loadGoalPage).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "VeskSDK/features/goals/GoalDataLoader.hpp"
#include "VeskSDK/features/savings/SavingAllocationType.hpp"
#include "VeskSDK/viewmodel/WriteTap.hpp"

namespace vesk {

// What an allocation in `mode` with `shares` hands out, as the sheet compares it with what the customer holds later.
platform::Json allocationSent(SavingAllocationType mode, const std::map<std::int64_t, double>& shares);

class AllocateSavingsViewModel : public GoalDataLoader {
public:
    AllocateSavingsViewModel(VeskAuthCredentials credentials, std::optional<Period> dateFilter);
    static std::shared_ptr<AllocateSavingsViewModel> make(VeskAuthCredentials credentials,
                                                          std::optional<Period> dateFilter);

    // `next` false: page 1, replacing the list; true: the page after the last one answered, appended, only while
    // more pages follow and none is on its way (page 1 again while the list's first page has not arrived). Never
    // fails towards the caller.
    platform::Task<void> getGoals(bool next) override;

    // Allocations on the customer's road of writes (`takeTap`), told by nobody: the caller tells what they return.
    platform::Task<Written<std::vector<Goal>>> addSavingsToGoalEqually();
    platform::Task<Written<std::vector<Goal>>> addSavingsToGoalByPercentage(std::map<std::int64_t, double> data);
    // An allocation in `mode` (`shares`: a share per goal, in percentage mode) as a tap takes it: the reads of the
    // goals shown that it gives money to, which it is sent over; and the send over what they found: done when the
    // back end answered with its goal list, or, its answer lost, when a goal it was sent for holds a new transfer,
    // whatever its amount (the back end decides the split), against those reads. Nothing is sent, and the allocation
    // is refused, without one of those reads, or for a share that is not a finite number. By percentage, the first
    // page of goals is read again afterwards, whatever the answer.
    std::vector<RecordRead> allocationReads(SavingAllocationType mode, const std::map<std::int64_t, double>& shares);
    platform::Task<Written<std::vector<Goal>>> allocateOver(SavingAllocationType mode,
                                                            std::map<std::int64_t, double> shares, SentOver over);

protected:
    void started() override;

private:
    std::shared_ptr<AllocateSavingsViewModel> sharedSelf() {
        return std::static_pointer_cast<AllocateSavingsViewModel>(shared_from_this());
    }
    // The goals shown that an allocation in `mode` with `shares` gives money to.
    std::set<std::int64_t> recipients(SavingAllocationType mode, const std::map<std::int64_t, double>& shares) const;
    platform::Task<Written<std::vector<Goal>>> allocateBy(SavingAllocationType mode,
                                                          std::map<std::int64_t, double> shares);
};

}  // namespace vesk
