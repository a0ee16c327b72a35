/*
 * Draws one category's budget card from a CategoryBudgetSpend record and the list's edit state.
 * `body` wraps the header, the bar and the footer in a VeskCard. In edit mode the header's
 * trailing group shows the stepper; otherwise it shows the overspent warning when `overspent`
 * holds, and the footer reddens the spent amount in the same case. The stepper buttons and the
 * card tap only call the list's closures with a copy of the record, and the tile changes nothing
 * itself.
 */
#include "VeskSDK/features/budgets/BudgetTile.hpp"

#include <algorithm>
#include <cmath>

#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/ui/charts/BudgetBar.hpp"
#include "VeskSDK/ui/foundation/CategoryIcon.hpp"
#include "VeskSDK/ui/foundation/ImageView.hpp"
#include "VeskSDK/core/Money.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "VeskSDK/ui/foundation/SystemSymbol.hpp"
#include "VeskSDK/ui/foundation/VeskCard.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Shapes.hpp"
#include "platform/ui/Spacer.hpp"
#include "platform/ui/Stack.hpp"
#include "platform/ui/Text.hpp"

namespace vesk {

using platform::AnyView;

BudgetTile::BudgetTile(CategoryBudgetSpend model, std::shared_ptr<Config> config, VeskAuthCredentials credentials,
                       bool editMode, std::optional<double> editValue,
                       std::function<void(const CategoryBudgetSpend&, bool)> updateCallback,
                       std::function<void()> previewCallback, std::optional<Period> dateFilter)
    : model(std::move(model)),
      config(std::move(config)),
      credentials(std::move(credentials)),
      editMode(editMode),
      editValue(editValue),
      updateCallback(std::move(updateCallback)),
      previewCallback(std::move(previewCallback)),
      dateFilter(std::move(dateFilter)) {}

// ------------------------------------------------------------------------------------------ derived

bool BudgetTile::overspent() const {
    // To the cent: spending exactly the budget is not overspending, however the back end's doubles add up.
    const Money spent = Money::of(std::abs(model.spentAmount));
    // Both amounts are compared by magnitude, so spent -120 against a budget of 100 compares 120
    // with 100 and counts as overspent.
    const Money budgeted = Money::of(std::abs(model.budgetedAmount));
    // A budget of 0 never counts as overspent, so a category that has spending but no budget shows
    // no warning.
    return budgeted != Money() && spent > budgeted;
}

double BudgetTile::filledShare() const {
    // Guards the division: without a budget the bar stays empty instead of dividing by zero.
    if (model.budgetedAmount == 0) return 0;
    // The magnitude of the ratio is capped at 1, so an overspent bar is drawn full. For example,
    // spent 300 of 200 gives 1.5, drawn as 1, and spent 50 of 200 gives 0.25.
    return std::min(1.0, std::abs(model.spentAmount / model.budgetedAmount));
}

// ------------------------------------------------------------------------------------------ views

AnyView BudgetTile::stepperButton(const char* symbol, bool increase) const {
    // The ring and the symbol share one tint, taken from the palette's secondary colour at 0.9
    // opacity.
    const platform::Color tint = paletteColor(paletteFor(*config, *colorScheme).secondary, 0.9);
    AnyView label = platform::ZStack({platform::Circle().stroke(tint, platform::StrokeStyle{1}).frame(20, 20),
                                      systemSymbol(symbol, 10).foregroundColor(tint)})
                        .frame(20, 20);
    // The record and the callback are copied into the button's action, so a tap hands over the
    // record this tile was built with and holds no reference to the tile.
    const CategoryBudgetSpend record = model;
    const auto callback = updateCallback;
    return platform::Button(
        [callback, record, increase] {
            // Without a callback the button does nothing; `increase` tells the list whether this
            // is the plus or the minus step.
            if (callback) callback(record, increase);
        },
        label);
}

AnyView BudgetTile::trailingGroup() const {
    const Palette& palette = paletteFor(*config, *colorScheme);
    AnyView content = platform::EmptyView();
    // Edit mode comes first: an overspent category being edited shows the stepper and not the
    // warning.
    if (editMode) {
        // The figure is `shownBudget`, so a working budget that is not yet saved shows between the
        // buttons.
        content = platform::HStack(platform::VerticalAlignment::center,
                                   {stepperButton("minus", false),
                                    platform::Text(commaSeparated(shownBudget(), 2, "en"))
                                        .font(platform::Font::system(16, platform::FontWeight::medium))
                                        .padding(platform::Edges::horizontal, 3),
                                    stepperButton("plus", true)})
                      .frame({.maxWidth = platform::infinity, .alignment = platform::Alignment::trailing})
                      .foregroundColor(paletteColor(palette.foreground));
    } else if (overspent()) {
        // The warning icon is drawn in system gray, while the label takes the palette's error
        // colour.
        content = platform::HStack(platform::VerticalAlignment::center,
                                   {AnyView(Config::loadKitImage("vesk_sdk_asset_warning"))
                                        .foregroundColor(platform::Color::systemGray),
                                    platform::Text(tr("vesk_sdk_str_overspent"))
                                        .font(config->hint())
                                        .foregroundColor(paletteColor(palette.error))});
    }
    // When neither case holds, the empty view still takes the trailing space, so the header's
    // layout does not shift.
    return content.frame({.maxWidth = platform::infinity, .alignment = platform::Alignment::trailing});
}

AnyView BudgetTile::header() const {
    const Palette& palette = paletteFor(*config, *colorScheme);
    // The icon URL depends on the colour scheme as well as the category.
    const std::string icon = categoryIconUrl(model.category, *colorScheme);
    // `.id(icon)` gives the image a new identity when the URL changes, so a new category or scheme
    // does not reuse the previous image view.
    AnyView image =
        AnyView(ImageView(icon, 37, 37, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 8, std::nullopt,
                          missingCategoryIconAsset, std::nullopt, platform::ContentMode::fit, config, true, true,
                          false))
            .id(icon)
            .padding(platform::Edges::trailing, 8);
    // The transaction count is shown through a localised format string.
    AnyView names = platform::VStack(
        platform::HorizontalAlignment::leading,
        {platform::Text(model.category.name).font(config->actionFont()).padding(platform::Edges::bottom, 4),
         platform::Text(trFormat("vesk_sdk_str_transaction_count", model.transactionsCount))
             .font(config->hint())
             .foregroundColor(paletteColor(palette.hint))});
    return platform::HStack(platform::VerticalAlignment::center, {image, names, platform::Spacer(), trailingGroup()})
        .padding(platform::Edges::bottom, 6);
}

AnyView BudgetTile::footer() const {
    const Palette& palette = paletteFor(*config, *colorScheme);
    const auto amount = [this](double value) {
        return platform::Text(laidOutMoney(asMoney(value, "AED"))).font(config->hint());
    };
    // The spent amount is shown signed as the record holds it, while `overspent` compares
    // magnitudes.
    AnyView spent = amount(model.spentAmount);
    if (overspent()) spent = spent.foregroundColor(paletteColor(palette.error));
    return platform::HStack(platform::VerticalAlignment::center,
                            {spent, platform::Spacer(), amount(model.budgetedAmount)});
}

AnyView BudgetTile::body() const {
    // The content closure copies the whole tile, so it can build the header, bar and footer later
    // without referring to this instance.
    const BudgetTile tile = *this;
    std::function<void()> onTap;
    // In edit mode `onTap` stays empty, so a tap on the card does not ask for a preview while the
    // user is stepping.
    if (!editMode)
        onTap = [preview = previewCallback] {
            if (preview) preview();
        };
    return VeskCard(
        config,
        [tile] {
            return AnyView(platform::VStack(
                platform::HorizontalAlignment::center, 0,
                {tile.header(),
                 BudgetBar(tile.config, true, true, tile.filledShare()).padding(platform::Edges::vertical, 8),
                 tile.footer()}));
        },
        false, false, onTap);
}

}  // namespace vesk
