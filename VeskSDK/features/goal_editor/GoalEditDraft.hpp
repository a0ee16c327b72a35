#pragma once
// What the customer made of a goal in its editor, kept with the goal's edit by what owns it (the goal detail) while
// the save is on its way or unsettled: an editor opened again meanwhile shows the customer's edits, not the goal as
// read again, which the save may not have reached yet.
#include <memory>
#include <optional>
#include <string>

#include "VeskSDK/features/goal_editor/PlanType.hpp"
#include "VeskSDK/model/Account.hpp"
#include "VeskSDK/model/Goal.hpp"
#include "VeskSDK/ui/controls/ImagePicker.hpp"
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

// The owner's slot: empty while no save of the edit is unsettled or on its way.
using GoalEditDraftSlot = std::shared_ptr<std::optional<GoalEditDraft>>;

}  // namespace vesk
