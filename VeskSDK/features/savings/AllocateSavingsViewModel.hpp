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

namespace vesk {

class AllocateSavingsViewModel : public GoalDataLoader {
public:
    AllocateSavingsViewModel(VeskAuthCredentials credentials, std::optional<Period> dateFilter);
    static std::shared_ptr<AllocateSavingsViewModel> make(VeskAuthCredentials credentials,
                                                          std::optional<Period> dateFilter);

    // `next` false: page 1, replacing the list; true: the page after the last one answered, appended, only while
    // more pages follow and none is on its way (page 1 again while the list's first page has not arrived). Never
    // fails towards the caller.
    platform::Task<void> getGoals(bool next) override;

    // Allocations: done when the back end answered with its goal list, or, its answer lost, when a goal it was sent
    // for holds a new transfer, whatever its amount (the back end decides the split). The goals it is sent for are
    // read for the allocation just before it is sent, which is what "new" is told against; nothing is sent, and the
    // allocation is refused, when one of those reads fails, or for a share that is not a finite number.
    platform::Task<Written<std::vector<Goal>>> addSavingsToGoalEqually();
    // Reloads the first page of goals afterwards, whatever the answer.
    platform::Task<Written<std::vector<Goal>>> addSavingsToGoalByPercentage(std::map<std::int64_t, double> data);

protected:
    void started() override;

private:
    std::shared_ptr<AllocateSavingsViewModel> sharedSelf() {
        return std::static_pointer_cast<AllocateSavingsViewModel>(shared_from_this());
    }
    // `goals`: the goals shown the allocation gives money to.
    platform::Task<Written<std::vector<Goal>>> allocate(platform::Json body, std::set<std::int64_t> goals);
};

}  // namespace vesk
