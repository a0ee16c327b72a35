/*
 * Renders one goal as a card: a top row (type icon, label, time left, trailing part), a progress
 * bar, and the saved and target amounts. `body` copies the tile into the card's content closure.
 * `trailingPart` chooses among three cases: step buttons around a percentage in a percentage
 * split, an amount in another edit mode, or the progress text outside edit mode. Step buttons pass
 * the goal and direction to `editCallback`, and taps are logged under the goal's label.
 */
#include "VeskSDK/features/goals/GoalTile.hpp"

#include "VeskSDK/core/DateHelpers.hpp"
#include "VeskSDK/features/goals/GoalProgress.hpp"
#include "VeskSDK/ui/charts/BudgetBar.hpp"
#include "VeskSDK/ui/foundation/AmountView.hpp"
#include "VeskSDK/ui/foundation/ImageView.hpp"
#include "VeskSDK/core/Money.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "VeskSDK/ui/foundation/SystemSymbol.hpp"
#include "VeskSDK/ui/foundation/VeskCard.hpp"
#include "VeskSDK/ui/foundation/VeskTapLogger.hpp"
#include "platform/ui/Shapes.hpp"
#include "platform/ui/Spacer.hpp"
#include "platform/ui/Stack.hpp"
#include "platform/ui/Text.hpp"

namespace vesk {

using platform::AnyView;
using platform::Edges;

// Uncapped: saved 300 of total 200 gives percentText of 1.5, while the bar stays full.
std::string GoalTile::progressText() const { return percentText(goalProgress(model)); }

AnyView GoalTile::typeIcon() const {
    if (!model.type) return platform::EmptyView();
    // A missing icon gives an empty url, and `.id(url)` gives the image a new identity whenever
    // the url changes.
    const std::string url = model.type->getThemeIcon(*colorScheme, credentials).value_or("");
    // A type's icon that does not come (none on the back end, or a placeholder's) leaves the kit's goal glyph, not
    // a blank slot.
    return AnyView(ImageView(url, 37, 37, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 8, std::nullopt,
                             std::string("vesk_sdk_asset_goal"), 6, platform::ContentMode::fit, config, true, false,
                             false))
        .id(url)
        .padding(Edges::trailing, 8);
}

AnyView GoalTile::stepButton(bool increase) const {
    const Palette& palette = paletteFor(*config, *colorScheme);
    const platform::Color tint = paletteColor(palette.secondary, 0.9);
    // The goal and the callback are copied, so the tap closure does not refer back to the tile.
    const Goal goal = model;
    const std::function<void(Goal, bool)> callback = editCallback;
    AnyView face = platform::ZStack({platform::Circle().stroke(tint, 1).frame(20, 20),
                                     AnyView(systemSymbol(increase ? "plus" : "minus", 10)).foregroundColor(tint)})
                       .frame(20, 20)
                       .contentShape(platform::AnyShape(platform::Rectangle()))
                       .onTapGesture([callback, goal, increase] {
                           // An unset callback makes the tap do nothing.
                           if (callback) callback(goal, increase);
                       });
    return logTap(std::move(face), increase ? "goal_plus_button" : "goal_minus_button", parentMeta, false,
                  model.label ? AnalyticsValue(*model.label) : AnalyticsValue());
}

AnyView GoalTile::trailingPart() const {
    const Palette& palette = paletteFor(*config, *colorScheme);
    AnyView part = platform::EmptyView();
    // Here `editValue` is a fraction, with 0 shown when it is absent, and each step button reports
    // only its direction.
    if (editMode && allocationType == SavingAllocationType::percentage) {
        part = platform::HStack(platform::VerticalAlignment::center, std::nullopt,
                                {stepButton(false),
                                 platform::Text(percentText(editValue.value_or(0)))
                                     .font(platform::Font::system(16, platform::FontWeight::medium))
                                     .padding(Edges::horizontal, 3),
                                 stepButton(true)})
                   .foregroundColor(paletteColor(palette.foreground));
    } else if (editMode) {
        // The allocated value wins over the saved amount; with neither, the part stays empty.
        if (const std::optional<double> amount = editValue ? editValue : model.savedAmount)
            part = AmountView(*amount, config->textCustom(16), config->hint(), paletteColor(palette.secondary), false,
                              false, std::nullopt, config);
    } else {
        part = platform::Text(progressText()).font(config->textCustom(16)).foregroundColor(paletteColor(palette.secondary));
    }
    return part.frame({.maxWidth = platform::infinity, .alignment = platform::Alignment::trailing});
}

AnyView GoalTile::body() const {
    const GoalTile tile = *this;
    // In edit mode the card takes no tap, so only the step buttons respond.
    std::function<void()> tap = editMode ? nullptr : onTap;
    return VeskCard(config, [tile] {
        const Palette& colors = paletteFor(*tile.config, *tile.colorScheme);
        // A missing amount is shown as 0.
        const auto amount = [&](std::optional<double> value) {
            return AmountView(value.value_or(0), tile.config->hint(), tile.config->hint(),
                              paletteColor(colors.foreground), false, false, std::nullopt, tile.config);
        };
        AnyView top = platform::HStack(
            platform::VerticalAlignment::center, std::nullopt,
            {tile.typeIcon(),
             platform::VStack(platform::HorizontalAlignment::leading, std::nullopt,
                              {platform::Text(tile.model.label.value_or("")).font(tile.config->actionFont()).padding(
                                   Edges::bottom, 4),
                               platform::Text(tile.model.deadline ? timeLeft(*tile.model.deadline) : "")
                                   .font(tile.config->hint())
                                   .foregroundColor(paletteColor(colors.hint))})
                 // The name before the figures: they are short, and a name cut in two reads badly.
                 .layoutPriority(1),
             platform::Spacer(), tile.trailingPart()});
        // The bar uses `goalBarFraction`, so it never overflows past full even when the text
        // passes 100 %.
        return AnyView(platform::VStack(
            platform::HorizontalAlignment::center, 0,
            {top.padding(Edges::bottom, 6),
             AnyView(BudgetBar(tile.config, true, true, goalBarFraction(tile.model))).padding(Edges::vertical, 8),
             platform::HStack(platform::VerticalAlignment::center, std::nullopt,
                              {amount(tile.model.savedAmount), platform::Spacer(), amount(tile.model.totalAmount)})}));
    }, false, false, std::move(tap));
}

}  // namespace vesk
