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

    // Allocations: done when the back end answered with its goal list, or, its answer lost, when a goal that was to
    // receive money holds more than it did. Nothing is sent, and the allocation is refused, for a share that is not a
    // finite number.
    platform::Task<WriteOutcome> addSavingsToGoalEqually();
    // Reloads the first page of goals afterwards, whatever the answer.
    platform::Task<WriteOutcome> addSavingsToGoalByPercentage(std::map<std::int64_t, double> data);

protected:
    void started() override;

private:
    std::shared_ptr<AllocateSavingsViewModel> sharedSelf() {
        return std::static_pointer_cast<AllocateSavingsViewModel>(shared_from_this());
    }
    // `recipients`: the goals that are to receive money, with what each held when the allocation was asked for.
    platform::Task<WriteOutcome> allocate(platform::Json body, std::map<std::int64_t, double> recipients);
};

}  // namespace vesk
