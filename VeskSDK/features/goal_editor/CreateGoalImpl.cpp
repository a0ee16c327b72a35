/*
 * Shows the new-goal flow as a header over the view of the current stage. Each stage gets bindings
 * to the flow's goal and stage, so a stage moves the flow by writing the stage. The stage is used
 * as the content's identity, so each change rebuilds the stage's view from scratch. Requests are
 * created lazily from the credentials, and an opener's `sharedRequests` take their place when set.
 */
#include "VeskSDK/features/goal_editor/CreateGoalImpl.hpp"

#include "VeskSDK/features/goal_editor/GoalFeedbackImpl.hpp"
#include "VeskSDK/features/goal_editor/GoalPlanImpl.hpp"
#include "VeskSDK/features/goal_editor/GoalSummaryImpl.hpp"
#include "VeskSDK/features/goal_editor/GoalTypeImpl.hpp"
#include "VeskSDK/ui/foundation/TransactionSheetHeader.hpp"
#include "platform/ui/Spacer.hpp"
#include "platform/ui/Stack.hpp"

namespace vesk {

using platform::AnyView;
using platform::Edges;

// `requests` is given a factory, not an instance: the requests are built from the credentials only
// when the owned object first needs them.
CreateGoalImpl::CreateGoalImpl(std::shared_ptr<Config> config, VeskAuthCredentials credentials, bool isEmbedded,
                               std::function<void(bool)> onDismiss, std::optional<Period> /*dateFilter*/,
                               PageMeta parentMeta)
    : parentMeta(std::move(parentMeta)),
      credentials(credentials),
      config(std::move(config)),
      onDismiss(std::move(onDismiss)),
      isEmbedded(isEmbedded),
      requests([credentials] { return std::make_shared<NewGoalRequests>(credentials); }) {}

// A missing stage is not equal to feedback, so it reports false.
void CreateGoalImpl::close() const {
    // A creation on its way is finished by the requests, which outlive the sheet; their owner hears of the goal.
    if (onDismiss) onDismiss(*goalSettingStage == GoalSettingStage::feedback);
}

AnyView CreateGoalImpl::stageView() const {
    // With no stage set, nothing is shown under the header.
    if (!goalSettingStage.get()) return platform::EmptyView();
    switch (**goalSettingStage) {
        case GoalSettingStage::type:
            // Only the plan and summary stages take requests, through `flowRequests`, so they
            // share whichever requests the flow currently uses.
            return GoalTypeImpl(config, credentials, goal.binding(), goalSettingStage.binding(), std::nullopt,
                                stagesMeta());
        case GoalSettingStage::plan:
            return GoalPlanImpl(config, credentials, goal.binding(), goalSettingStage.binding(), std::nullopt,
                                flowRequests());
        case GoalSettingStage::summary:
            return GoalSummaryImpl(config, credentials, goal.binding(), goalSettingStage.binding(), std::nullopt,
                                   stagesMeta(), flowRequests());
        case GoalSettingStage::feedback:
            // Feedback gets `onDismiss` directly, so its button reports to the opener without
            // going through `close`.
            return GoalFeedbackImpl(stagesMeta(), config, goal.binding(), onDismiss);
    }
    // Reached only by a stage value outside the listed cases.
    return platform::EmptyView();
}

AnyView CreateGoalImpl::body() const {
    // The closure keeps a copy of the view, whose state handles still point at the flow's stored
    // values.
    const CreateGoalImpl self = *this;
    std::function<void()> onClose;
    // When not embedded, `onClose` stays empty.
    if (isEmbedded) onClose = [self] { self.close(); };
    AnyView header = TransactionSheetHeader(config, "vesk_sdk_str_let’s_create_your_goal!", onClose,
                                            {.titleClearOfClose = true})
                         .padding(Edges::horizontal, 20)
                         .padding(Edges::top);
    // Each stage its own identity: leaving a stage discards its state and view model.
    const std::string stageId(goalSettingStage.get() ? rawValue(**goalSettingStage) : "none");
    // Uses "none" when no stage is set.
    AnyView content = platform::VStack(platform::HorizontalAlignment::center, {stageView().id(stageId)})
                          .frame(platform::FlexibleFrame{.maxWidth = platform::infinity, .maxHeight = platform::infinity});
    return platform::VStack(platform::HorizontalAlignment::center, {header, content})
        .padding(Edges::vertical, 30);
}

}  // namespace vesk
