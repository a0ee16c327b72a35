#pragma once
// The goal types of the new-goal flow's type stage: every type of "/goal/type" in the back end's order, and the
// same types by id (a type without id is left out of the map; of two with one id the later wins).
//
// Made with GoalTypeStageViewModel::make, which starts the one lookup (the catalogue's read); there is no reload.
#include <memory>
#include <optional>

#include "VeskSDK/features/goals/GoalTypeCatalogue.hpp"

namespace vesk {

class GoalTypeStageViewModel : public GoalTypeCatalogue {
public:
    GoalTypeStageViewModel(VeskAuthCredentials credentials, std::optional<Period> dateFilter);
    static std::shared_ptr<GoalTypeStageViewModel> make(VeskAuthCredentials credentials,
                                                        std::optional<Period> dateFilter);

    // No list to offer yet: the lookup runs, or it failed with none held (no list is no empty list).
    bool typesUnread() const { return goalTypes->inLoadingLook(); }

protected:
    void started() override;
};

}  // namespace vesk
