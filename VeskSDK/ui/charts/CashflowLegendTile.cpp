/*
 * Draws one legend row. A 12-point dot, in the colour the donut uses for the same segment, sits
 * top-aligned beside a title and the amount. The dot is pushed down 4 points so it lines up with
 * the title. The amount uses the h1 font and is masked when `redacted` is set.
 */
#include "VeskSDK/ui/charts/CashflowLegendTile.hpp"

#include "VeskSDK/core/ColorUtilities.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/ui/foundation/AmountView.hpp"
#include "VeskSDK/ui/foundation/Shimmer.hpp"
#include "VeskSDK/ui/charts/ChartTheme.hpp"

namespace vesk {

platform::Color CashflowLegendTile::color() const {
    return asColor(charts::cashflowColorText(*config, colorScheme_.get(), isExpense));
}

platform::AnyView CashflowLegendTile::buildContent() const {
    const platform::Color foreground = charts::paletteColor(*config, colorScheme_.get(), &charts::Palette::foreground);
    platform::AnyView dot = platform::Circle().fill(color()).frame(12, std::nullopt).fixedSize().padding(platform::Edges::top, 4);
    platform::AnyView text = platform::VStack(
        platform::HorizontalAlignment::leading,
        {platform::Text(tr(isExpense ? "vesk_sdk_str_expenses" : "vesk_sdk_str_income"))
             .foregroundColor(foreground)
             .font(config->body()),
         redactedWhen(redacted,
                      AmountView(amount, config->h1(), std::nullopt, foreground, false, true, std::nullopt, config))});
    return platform::HStack(platform::VerticalAlignment::top, {dot, text});
}

}  // namespace vesk
