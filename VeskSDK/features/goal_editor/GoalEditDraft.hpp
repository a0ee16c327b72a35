#pragma once
// What the customer made of a goal in its editor, kept with the goal's edit (the customer's, in their record of
// writes) while the save is on its way or unsettled: an editor opened again meanwhile, from the goal's detail shown
// again or from anywhere else, shows the customer's edits, not the goal as read again, which the save may not have
// reached yet.
#include <memory>
#include <optional>
#include <string>

#include "VeskSDK/features/goal_editor/PlanType.hpp"
#include "VeskSDK/model/Account.hpp"
#include "VeskSDK/model/Goal.hpp"
#include "VeskSDK/ui/controls/ImagePicker.hpp"
#include "VeskSDK/features/goal_editor/KeptWithWrite.hpp"
#include "VeskSDK/viewmodel/OwnedWrite.hpp"
#include "platform/runtime/Clock.hpp"

namespace vesk {

struct GoalEditDraft {
    Goal goal;
    std::string label;
    SelectedImage image;
    std::string totalAmount;
    std::string dateString;
    std::string amountPerMonth;
    std::optional<PlanType> planType;
    std::optional<platform::Date> deadline;
    std::optional<Account> account;
};

// The edit's slot: empty while no save of the edit is unsettled or on its way.
using GoalEditDraftSlot = std::shared_ptr<std::optional<GoalEditDraft>>;

// The slot kept with `edit`, the same for every editor over it, for as long as the edit is kept.
inline GoalEditDraftSlot goalEditDraft(const std::shared_ptr<OwnedWrite>& edit) {
    return keptWith<std::optional<GoalEditDraft>>(edit);
}

}  // namespace vesk
