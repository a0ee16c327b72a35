#pragma once
// The goal types of the new-goal flow's type stage: every type of "/goal/type" in the back end's order, and the
// same types by id (a type without id is left out of the map; of two with one id the later wins).
//
// Made with GoalTypeStageViewModel::make, which starts the one lookup; there is no reload. The lookup runs on the
// worker pool and publishes on the main queue: `loading` on, the types, `loading` off.
#include <cstdint>
#include <map>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "VeskSDK/viewmodel/VeskViewModel.hpp"
#include "VeskSDK/model/GoalType.hpp"

namespace vesk {

class GoalTypeStageViewModel : public VeskViewModel {
public:
    GoalTypeStageViewModel(VeskAuthCredentials credentials, std::optional<Period> dateFilter);
    static std::shared_ptr<GoalTypeStageViewModel> make(VeskAuthCredentials credentials,
                                                        std::optional<Period> dateFilter);

    // Published state (main thread)
    platform::Published<std::vector<GoalType>> goalTypes{this, {}};
    platform::Published<std::map<std::int64_t, GoalType>> goalTypeMap{this, {}};
    // The lookup brought no answer (refused, undecodable, unanswered): no list is no empty list.
    platform::Published<bool> typesLoadFailed{this, false};

    // No list to offer yet: the lookup runs, or it failed with none held.
    bool typesUnread() const { return *loading || (*typesLoadFailed && goalTypes->empty()); }

    platform::Task<void> getGoalTypes();

protected:
    void started() override;
};

}  // namespace vesk
