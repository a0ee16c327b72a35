#pragma once
// The third stage of the new-goal flow: the plan's figures on a card, the account the goal belongs to, and the
// creation of the goal on the back end. The created goal replaces the flow's goal and the flow moves on to the
// feedback stage; steps 0 and 1 of the indicator lead back to the type and plan stages. The creation belongs to
// the customer (kept in their record of writes under what it creates, `requests->creationOf`): while one runs, from
// this flow or any other, the stage shows it busy and takes no step, no account and no second tap.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/Period.hpp"
#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "VeskSDK/features/goal_editor/GoalSettingStage.hpp"
#include "VeskSDK/features/goal_editor/GoalSummaryViewModel.hpp"
#include "VeskSDK/features/goal_editor/NewGoalRequests.hpp"
#include "VeskSDK/model/Goal.hpp"
#include "VeskSDK/ui/foundation/PageMeta.hpp"
#include "VeskSDK/ui/foundation/StateObject.hpp"
#include "VeskSDK/ui/foundation/VeskComponent.hpp"
#include "VeskSDK/viewmodel/WriteTap.hpp"
#include "platform/runtime/Task.hpp"
#include "platform/ui/Binding.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/ObservedObject.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct GoalSummaryImpl : platform::View<GoalSummaryImpl>, VeskComponent<GoalSummaryImpl> {
    GoalSummaryImpl(std::shared_ptr<Config> config, VeskAuthCredentials credentials, platform::Binding<Goal> goal,
                    platform::Binding<std::optional<GoalSettingStage>> stage, std::optional<Period> dateFilter,
                    PageMeta parentMeta, std::shared_ptr<NewGoalRequests> requests = nullptr);

    std::string viewId = "new_goal_summary_phase";
    PageMeta parentMeta;
    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    StateObject<GoalSummaryViewModel> viewModel;
    VeskAuthCredentials credentials;
    std::shared_ptr<Config> config;
    platform::Binding<Goal> goal;
    platform::Binding<std::optional<GoalSettingStage>> stage;
    platform::State<bool> showErrors{false};
    // The flow's requests in flight.
    platform::ObservedObject<NewGoalRequests> requests;
    platform::State<bool> creationFailed{false};       // shows the warning toast
    platform::State<bool> creationUnconfirmed{false};  // shows that its outcome could not be confirmed
    platform::State<bool> loadFailed{false};      // the warning toast of a failed accounts lookup
    std::vector<std::string> dataKeys{"total_savings", "deadline", "amount_month"};

    // No account to choose from yet: the accounts are looked up, or the lookup failed with none held.
    bool accountsUnread() const;
    // "select_account" while errors show and the goal has no account (never under the accounts' loading look).
    std::optional<std::string> accountError() const;
    void stepTapped(std::int64_t index) const;
    // "Create goal": held while the accounts are looked up with none shown, and while a creation is on its way; over
    // accounts that failed with none shown, reads them again; after a creation of the same goal nobody could decide,
    // reads the goals again first and creates only when the goal is not there.
    void proceed() const;
    // The customer's creation of `asked`, on the road of every write.
    WriteTap<Goal> creation(Goal asked) const;
    // How a creation of `asked` is told here, while the flow that sent it is up (a creation nobody could decide found
    // made too, without the goal): done, it moves this flow on when the flow still holds `asked` on its summary.
    void toldHere(const Written<Goal>& told, const Goal& asked) const;
    platform::AnyView body() const;

private:
    PageMeta ownMeta() const { return PageMeta{viewId, parentMeta.credentials}; }
};

}  // namespace vesk
