/*
 * Builds the stage shown once a goal is set: a gray picture from the configured assets, a title
 * and a card summing up the plan with its accounts. These are stacked in a centered column inside
 * GoalStageFrame. The frame's button, logged as view_all_goals, is the only place here that calls
 * onDismiss, always with true.
 */
#include "VeskSDK/features/goal_editor/GoalFeedbackImpl.hpp"

#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/features/goal_editor/GoalStageFrame.hpp"
#include "VeskSDK/ui/controls/VeskButton.hpp"
#include "VeskSDK/ui/foundation/VeskSummaryView.hpp"
#include "VeskSDK/ui/foundation/VeskTapLogger.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Stack.hpp"
#include "platform/ui/Text.hpp"

namespace vesk {

using platform::AnyView;
using platform::Edges;

AnyView GoalFeedbackImpl::body() const {
    // Pairs this stage's id with the credentials carried in parentMeta.
    const PageMeta ownMeta{viewId, parentMeta.credentials};
    // Copied so that the button closure holds the callback, not this view.
    const auto dismiss = onDismiss;
    AnyView picture = AnyView(Config::loadImage(config->global->assets->getGoalFeature(), Config::resourceBundle()))
                          .foregroundColor(platform::Color::gray)
                          .padding(Edges::bottom, 16);
    AnyView title = platform::Text(tr("vesk_sdk_str_goal_is_set"))
                        .font(config->h0())
                        .padding(Edges::bottom, 30)
                        .padding(Edges::horizontal, 20);
    // The configuration the flow was given, not a fresh read of the host's asset on every frame.
    AnyView card = VeskSummaryView(config, "vesk_sdk_str_your_plan", goal.get().summaryWithAccounts(), dataKeys)
                       .padding(Edges::bottom, 16)
                       .padding(Edges::horizontal, 20);
    const GoalStageFrame frame{config, ownMeta, std::nullopt, nullptr, tr("vesk_sdk_str_view_all_goals"),
                               "view_all_goals", [dismiss] {
                                   // With no callback the tap has no effect.
                                   if (dismiss) dismiss(true);
                               },
                               false};
    return frame.body(platform::VStack(platform::HorizontalAlignment::center, {picture, title, card}));
}

}  // namespace vesk
