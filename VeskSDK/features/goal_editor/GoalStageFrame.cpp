/*
 * Lays out a goal stage as one centred column: an optional step indicator with three steps, the
 * content in a scroll area whose scrolls are logged under the stage's meta, and the stage's
 * button, which takes the `busy` flag. Only the caller's values shape it; it holds no state of its
 * own.
 */
#include "VeskSDK/features/goal_editor/GoalStageFrame.hpp"

#include "VeskSDK/ui/controls/VeskButton.hpp"
#include "VeskSDK/ui/controls/VeskStepperView.hpp"
#include "VeskSDK/ui/foundation/VeskTapLogger.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Stack.hpp"

namespace vesk {

using platform::AnyView;
using platform::Edges;

AnyView GoalStageFrame::body(AnyView content) const {
    std::vector<AnyView> column;
    // Without a current step, the column starts with the scroll area.
    if (currentStep) {
        // The dots are as tall as they are wide: the scroll area, not the indicator, takes the height left.
        column.push_back(VeskStepperView("phase_stepper", stageMeta, 3, *currentStep, onStepTapped, config)
                             .frame(std::nullopt, 10)
                             .padding(Edges::horizontal, 20)
                             .padding(Edges::top, 18)
                             .padding(Edges::bottom, 20));
    }
    // The scroll area is the only part without a fixed height, so it takes whatever room the
    // indicator and button leave.
    column.push_back(logScroll(platform::ScrollView(std::move(content)), std::nullopt, stageMeta));
    // `busy` reaches the button together with the stage's label, action and meta.
    column.push_back(VeskButton(buttonLabel, onButtonTapped, config, busy, false, std::nullopt, buttonViewLabel,
                                stageMeta)
                         .padding(Edges::horizontal, 20)
                         .padding(Edges::top, 30));
    return platform::VStack(platform::HorizontalAlignment::center, std::move(column));
}

}  // namespace vesk
