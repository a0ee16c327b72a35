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

#include "VeskSDK/core/Money.hpp"
#include "VeskSDK/features/goals/GoalDataLoader.hpp"

namespace vesk {

// A goal's part of an allocation: what it held when the allocation was asked for, and what it is to receive.
struct AllocationPart {
    Money before;
    Money amount;
};

class AllocateSavingsViewModel : public GoalDataLoader {
public:
    AllocateSavingsViewModel(VeskAuthCredentials credentials, std::optional<Period> dateFilter);
    static std::shared_ptr<AllocateSavingsViewModel> make(VeskAuthCredentials credentials,
                                                          std::optional<Period> dateFilter);

    // `next` false: page 1, replacing the list; true: the page after the last one answered, appended, only while
    // more pages follow and none is on its way (page 1 again while the list's first page has not arrived). Never
    // fails towards the caller.
    platform::Task<void> getGoals(bool next) override;

    // Allocations: done when the back end answered with its goal list, or, its answer lost, when every goal that was
    // to receive money holds its part more than it did; not done when each holds less than that. Nothing is sent,
    // and the allocation is refused, for a share that is not a finite number.
    platform::Task<Written<std::vector<Goal>>> addSavingsToGoalEqually();
    // Reloads the first page of goals afterwards, whatever the answer.
    platform::Task<Written<std::vector<Goal>>> addSavingsToGoalByPercentage(std::map<std::int64_t, double> data);

protected:
    void started() override;

private:
    std::shared_ptr<AllocateSavingsViewModel> sharedSelf() {
        return std::static_pointer_cast<AllocateSavingsViewModel>(shared_from_this());
    }
    // `recipients`: the goals that are to receive money, with what each held when the allocation was asked for.
    platform::Task<Written<std::vector<Goal>>> allocate(platform::Json body, std::map<std::int64_t, AllocationPart> recipients);
    // The savings read, which the allocation shares out; none before they are loaded.
    Money savingsToAllocate() const;
};

}  // namespace vesk
