#pragma once
// The data of the allocation of savings to goals: the savings figures of the period, the goals still in progress
// (page by page, with the back end's count of all of them) and the goal types; and the two allocations, evenly or by
// a share per goal.
//
// Created with AllocateSavingsViewModel::make, which starts the three loads together. Loads and allocations write
// the published state in blocks queued on the main queue; the page counter is read and moved on the main thread,
// and only once a page has been answered, so a failed page can be asked for again. A first-page load makes every
// page answer still running from before it stale: those are dropped rather than appended to the new list.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "VeskSDK/features/goals/GoalDataLoader.hpp"
#include "VeskSDK/viewmodel/PagedLoad.hpp"

namespace vesk {

class AllocateSavingsViewModel : public GoalDataLoader {
public:
    AllocateSavingsViewModel(VeskAuthCredentials credentials, std::optional<Period> dateFilter);
    static std::shared_ptr<AllocateSavingsViewModel> make(VeskAuthCredentials credentials,
                                                          std::optional<Period> dateFilter);

    // Published (main thread), beside the savings, goals and goal types of the loader.
    platform::Published<std::optional<std::int64_t>> totalGoalCount{this, std::nullopt};

    // Not published (main thread): the number of the last page answered.
    std::int64_t page = 1;

    // `next` false: page 1, replacing the list; true: the page after the last one answered, appended, only while
    // more pages follow and none is on its way (page 1 again while the list's first page has not arrived). Never
    // fails towards the caller.
    platform::Task<void> getGoals(bool next) override;

    // Allocations: true when the back end answered with its goal list. Nothing is sent, and the result is false,
    // for a share that is not a finite number.
    platform::Task<bool> addSavingsToGoalEqually();
    // Reloads the first page of goals afterwards, whatever the answer.
    platform::Task<bool> addSavingsToGoalByPercentage(std::map<std::int64_t, double> data);

protected:
    void started() override;

private:
    std::shared_ptr<AllocateSavingsViewModel> sharedSelf() {
        return std::static_pointer_cast<AllocateSavingsViewModel>(shared_from_this());
    }
    platform::Task<bool> allocate(platform::Json body);

    PagedLoad paging_;
};

}  // namespace vesk
