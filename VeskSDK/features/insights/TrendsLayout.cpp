/*
 * Builds the parts the category and brand trend screens share: a date-picker header around given
 * content, content that switches between figures and an empty state, a spending panel over a
 * chart, and a titled list of rows. The member functions draw on the struct's own config, colour
 * scheme and page metadata. The two static helpers take those as arguments instead. The free
 * functions return MockData sample rows while a read is still a placeholder, and otherwise pass
 * the shown rows through the category or brand view model.
 */
#include "VeskSDK/features/insights/TrendsLayout.hpp"

#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/features/insights/BrandTrendViewModel.hpp"
#include "VeskSDK/features/insights/CategoryTrendViewModel.hpp"
#include "VeskSDK/ui/controls/DatePickerView.hpp"
#include "VeskSDK/ui/foundation/AmountView.hpp"
#include "VeskSDK/ui/foundation/EmptyState.hpp"
#include "VeskSDK/ui/foundation/FailedLoadNotice.hpp"
#include "VeskSDK/ui/foundation/LayoutDirection.hpp"
#include "VeskSDK/ui/foundation/MockData.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "VeskSDK/ui/foundation/Shimmer.hpp"
#include "VeskSDK/ui/foundation/VeskBaseView.hpp"
#include "VeskSDK/ui/foundation/VeskTapLogger.hpp"
#include "platform/ui/Shapes.hpp"
#include "platform/ui/Spacer.hpp"
#include "platform/ui/Stack.hpp"
#include "platform/ui/Text.hpp"

namespace vesk {

using platform::AnyView;
using platform::Edges;

AnyView TrendsLayout::header(std::optional<Period> dates, std::optional<std::string> title,
                             std::optional<std::string> badge, platform::Binding<bool> showingFilters,
                             std::function<AnyView()> filterSheet, std::function<void(const Period&)> onSelectDates,
                             std::function<void()> onTapFilter, AnyView content) const {
    // The filter icon comes from the config's global assets. The unused slots are filled with
    // nullopt or nullptr, and one binding is fixed at false with a builder that returns an empty
    // view.
    return DatePickerView(std::move(dates), config, nullptr, std::move(title), config->global->assets->getFilter(),
                          std::nullopt, std::move(badge), std::move(showingFilters), std::move(filterSheet),
                          std::nullopt, std::nullopt, std::nullopt, platform::Binding<bool>::constant(false),
                          [] { return AnyView(platform::EmptyView()); }, false, false, std::move(onSelectDates),
                          std::move(onTapFilter), nullptr, nullptr, std::move(content), pageMeta);
}

AnyView TrendsLayout::content(bool showFigures, std::function<AnyView(bool)> left, std::function<AnyView()> right,
                              std::function<void()> emptyStateAction) const {
    // VeskBaseView gets an empty first builder, so only `left` and `right` supply views.
    if (showFigures) return VeskBaseView([] { return AnyView(platform::EmptyView()); }, std::move(left), std::move(right));
    // The empty state's button is logged as "change_filters". `emptyStateAction` is moved through
    // unchanged, even when it is null.
    return EmptyState(config, std::nullopt, tr("vesk_sdk_str_no_transactions"),
                      tr("vesk_sdk_str_please_change_the_date_or_your_filters"), tr("vesk_sdk_str_change_filters"),
                      "change_filters", std::move(emptyStateAction), true, pageMeta);
}

AnyView TrendsLayout::chartPanel(double spending, AnyView chart) const {
    const Palette& palette = paletteFor(*config, colorScheme);
    // The title stretches to full width with leading alignment, which pushes the amount to the
    // trailing edge of the row.
    AnyView title = platform::Text(tr("vesk_sdk_str_spending"))
                        .font(config->h2())
                        .frame(platform::FlexibleFrame{.maxWidth = platform::infinity,
                                                       .alignment = platform::Alignment::leading});
    AnyView amount = AmountView(spending, std::nullopt, config->body(), paletteColor(palette.hint), true, true,
                                std::nullopt, config);
    // The chart is wrapped by logScroll, so horizontal drags on it are reported under the "chart"
    // name.
    return platform::VStack({
                                platform::HStack(platform::VerticalAlignment::center, {title, amount}),
                                logScroll(chart, "chart", pageMeta, VeskScrollAxis::horizontal),
                            })
        .padding();
}

AnyView TrendsLayout::topList(const std::string& titleKey, std::vector<AnyView> rows) const {
    const Palette& palette = paletteFor(*config, colorScheme);
    const auto& trend = config->componentSpecific->categoryTrend;
    // Dividers appear only when the category-trend section, its structure and the flag are all
    // present. The brand list reads this same category-trend flag.
    const bool dividers = trend && trend->structure && trend->structure->useTileDivider;
    // `tiles` is dereferenced without a check, so the global config must hold it.
    const auto& tiles = *config->global->tiles;
    std::vector<AnyView> section;
    section.push_back(platform::Text(tr(titleKey))
                          .font(config->h2())
                          .padding(Edges::vertical, 10)
                          .padding(Edges::horizontal)
                          .frame(platform::FlexibleFrame{.maxWidth = platform::infinity,
                                                         .alignment = platform::Alignment::leading})
                          .background(platform::Rectangle().fill(paletteColor(palette.background))));
    // With three rows and dividers on, the section is title, row, divider, row, divider, row. With
    // no rows, the section is the title alone.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        section.push_back(rows[i].padding(Edges::horizontal));
        // Each divider is inset by the tile icon width plus its spacing, then given the same
        // horizontal padding as the rows.
        if (dividers && i + 1 < rows.size())
            section.push_back(AnyView(platform::Divider())
                                  .padding(Edges::leading, tiles.iconWidth + tiles.horizontalSpacing)
                                  .padding(Edges::horizontal));
    }
    return logScroll(platform::VStack(std::move(section)), std::nullopt, pageMeta);
}

AnyView TrendsLayout::chartComponent(AnyView chart, bool loading, bool failed, const PageMeta& pageMeta,
                                     int failedLoads, platform::State<bool> loadFailed, std::shared_ptr<Config> config) {
    AnyView logged = logScroll(chart, "chart", pageMeta, VeskScrollAxis::horizontal);
    // The scroll logging sits inside the loading placeholder, and the failed-load announcer wraps
    // the whole result whether or not it is loading.
    return announcingFailedLoads(loading ? loadingPlaceholder(logged, failed) : logged, failedLoads, std::move(loadFailed),
                                 std::move(config));
}

AnyView TrendsLayout::scopedSheet(AnyView list, std::function<void()> onLaunched, std::function<void()> onClosed) {
    // The appear and disappear handlers sit on the VStack around the list. Layout direction is
    // applied outside them.
    return layoutDirectionality(
        platform::VStack({list}).onAppear(std::move(onLaunched)).onDisappear(std::move(onClosed)));
}

std::vector<CategorySpend> trendCategories(const Read<std::vector<CategorySpend>>& read) {
    // While the read is a placeholder, sample categories stand in so the loading look has rows to
    // mask.
    if (read.placeholder()) return MockData::categories();
    // Otherwise only the shown rows that have spending are kept.
    return CategoryTrendViewModel::withSpending(shownRows(read));
}

std::vector<BrandSpend> trendBrands(const Read<std::vector<BrandSpend>>& read) {
    if (read.placeholder()) return MockData::brands();
    // The shown brands are filtered by BrandTrendViewModel::namedBrands before they are drawn.
    return BrandTrendViewModel::namedBrands(shownRows(read));
}

}  // namespace vesk
