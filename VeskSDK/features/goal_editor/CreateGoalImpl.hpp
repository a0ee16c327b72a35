#pragma once
// The new-goal flow: one goal built over four stages (type, plan, summary, feedback) under the flow's title and
// close control. The flow owns the goal and the current stage and shows the current stage's view; the stages do
// every check, request and report. The requests in flight belong to the flow (`requests`), not to the stage
// that sent them: they outlive a step back and forth, and their answers apply only where they were asked for.
//
// The goal list presents it as a sheet:
//
//   CreateGoalImpl(config, credentials, /*isEmbedded*/ true, [=](bool created) { close(); if (created) reload(); },
//                  std::nullopt, pageMeta)
//
// `onDismiss` hears true once the back end created the goal (the close control in the feedback stage and the
// feedback stage's button), false from the close control before that. Closed while the creation runs, it hears
// false, once: the creation, the customer's and not the flow's, still finishes, and the screen showing the goals then
// (the opener that marks the flow's showings in `sharedRequests`, or the one shown since) hears of its outcome through
// `NewGoalRequests::creationsTold`, however the sheet went.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/Period.hpp"
#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "VeskSDK/features/goal_editor/GoalSettingStage.hpp"
#include "VeskSDK/features/goal_editor/NewGoalRequests.hpp"
#include "VeskSDK/model/Goal.hpp"
#include "VeskSDK/ui/foundation/PageMeta.hpp"
#include "VeskSDK/ui/foundation/VeskComponent.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/OwnedObject.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct CreateGoalImpl : platform::View<CreateGoalImpl>, VeskComponent<CreateGoalImpl> {
    // The period is accepted and not kept: no stage takes one.
    CreateGoalImpl(std::shared_ptr<Config> config, VeskAuthCredentials credentials, bool isEmbedded,
                   std::function<void(bool)> onDismiss, std::optional<Period> dateFilter, PageMeta parentMeta);

    PageMeta parentMeta;
    std::string viewId = "new_goal";
    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    VeskAuthCredentials credentials;
    std::shared_ptr<Config> config;
    std::function<void(bool)> onDismiss;
    bool isEmbedded = false;
    platform::State<Goal> goal{Goal{}};
    platform::State<std::optional<GoalSettingStage>> goalSettingStage{GoalSettingStage::type};
    platform::OwnedObject<NewGoalRequests> requests;
    // The requests of an opener that outlives the flow; the flow's own when none.
    std::shared_ptr<NewGoalRequests> sharedRequests = nullptr;

    // The close control: true once the goal exists.
    void close() const;
    std::shared_ptr<NewGoalRequests> flowRequests() const { return sharedRequests ? sharedRequests : requests.get(); }
    platform::AnyView stageView() const;
    platform::AnyView body() const;

private:
    PageMeta stagesMeta() const { return PageMeta{viewId, parentMeta.credentials}; }
};

}  // namespace vesk
