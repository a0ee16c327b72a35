/*
 * Draws a row of tappable dots for steps 0 to totalSteps - 1, with a line before every dot except
 * the first. stepColor fades the steps after currentStep, and tapped forwards a dot's index.
 */
#include "VeskSDK/ui/controls/VeskStepperView.hpp"

#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Shapes.hpp"
#include "platform/ui/Stack.hpp"

namespace vesk {

platform::Color VeskStepperView::stepColor(std::int64_t step) const {
    return paletteColor(paletteFor(*config, *colorScheme).secondary, step <= currentStep ? 1.0 : 0.4);
}

void VeskStepperView::tapped(std::int64_t step) const {
    if (onTap) onTap(step);
    reportEvent(buildEvent(viewId + "_tapped", step));
}

platform::AnyView VeskStepperView::body() const {
    std::vector<platform::AnyView> row;
    auto self = *this;
    for (std::int64_t i = 0; i < totalSteps; ++i) {
        // The line before dot i takes dot i's colour; with currentStep 1, the line into dot 2 is
        // faded. A totalSteps of zero or less draws an empty row.
        if (i > 0) row.push_back(platform::Rectangle().fill(stepColor(i)).frame(100, 1));
        row.push_back(platform::Button([self, i] { self.tapped(i); },
                                       platform::Circle().fill(stepColor(i)).frame(10, std::nullopt)));
    }
    return platform::HStack(platform::VerticalAlignment::center, 0, std::move(row));
}

}  // namespace vesk
