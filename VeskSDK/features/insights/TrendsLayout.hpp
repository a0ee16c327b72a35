#pragma once
// The layout the category and brand trends screens share: the period header with the filter icon and its sheet
// over either the empty state or the spending row and bar chart beside the top list; and the sheet of the
// transactions behind a tapped row.
//
//   const TrendsLayout layout{config, *colorScheme, pageMeta()};
//   layout.header(dates, title, badge, showingFilters.binding(), filterSheet, onSelectDates, onTapFilter,
//                 layout.content(showFigures, chart, list, nullptr))
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/Money.hpp"
#include "VeskSDK/core/Period.hpp"
#include "VeskSDK/model/BrandSpend.hpp"
#include "VeskSDK/model/Cashflow.hpp"
#include "VeskSDK/model/CategorySpend.hpp"
#include "VeskSDK/viewmodel/Read.hpp"
#include "VeskSDK/ui/foundation/PageMeta.hpp"
#include "platform/ui/Binding.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct TrendsLayout {
    std::shared_ptr<Config> config;
    platform::ColorScheme colorScheme;
    PageMeta pageMeta;

    // The period header (no summary, the date-picker button shown) with the filter icon, its badge and sheet.
    platform::AnyView header(std::optional<Period> dates, std::optional<std::string> title,
                             std::optional<std::string> badge, platform::Binding<bool> showingFilters,
                             std::function<platform::AnyView()> filterSheet,
                             std::function<void(const Period&)> onSelectDates, std::function<void()> onTapFilter,
                             platform::AnyView content) const;

    // The figures (`left` beside `right`, as VeskBaseView lays them out) while `showFigures`, else the empty
    // state ("no transactions"), whose button runs `emptyStateAction` when one is given.
    platform::AnyView content(bool showFigures, std::function<platform::AnyView(bool)> left,
                              std::function<platform::AnyView()> right,
                              std::function<void()> emptyStateAction) const;

    // "Spending" and its amount over the bar chart, whose drags report "<page>_chart_scrolled".
    platform::AnyView chartPanel(double spending, platform::AnyView chart) const;

    // The titled list of rows, a divider under every row but the last while the "category-trend" section's
    // "use-tile-divider" is on; its drags report "<page>_scrolled".
    platform::AnyView topList(const std::string& titleKey, std::vector<platform::AnyView> rows) const;

    // A chart component's look: the bar chart, whose drags report "<page>_chart_scrolled", in the loading look while
    // `loading` (standing still once its reads `failed`, see loadingPlaceholder); each new failed read of its view
    // model (`failedLoads`) is told (see announcingFailedLoads, whose toast is `loadFailed`).
    static platform::AnyView chartComponent(platform::AnyView chart, bool loading, bool failed,
                                            const PageMeta& pageMeta, int failedLoads,
                                            platform::State<bool> loadFailed, std::shared_ptr<Config> config);

    // The content of a sheet of transactions: the list, with the sheet's launch and close reports, laid out in
    // the direction of the current language.
    static platform::AnyView scopedSheet(platform::AnyView list, std::function<void()> onLaunched,
                                         std::function<void()> onClosed);
};

// The rows a trend screen or chart draws: those with spending that the read shows, or, before any answer (loading,
// or failed with nothing shown), sample rows for its loading look to stand over: never "No data" for a read that
// never answered.
std::vector<CategorySpend> trendCategories(const Read<std::vector<CategorySpend>>& read);
// The period's spending a trend screen draws: the cashflow shown, or, before any answer, what its sample rows add up to.
template <class Row>
double trendSpending(const Read<std::optional<Cashflow>>& cashflow, const std::vector<Row>& sampleRows) {
    if (cashflow.placeholder()) {
        Money total;
        for (const Row& row : sampleRows) total += Money::of(row.amount);
        return total.value();
    }
    const auto shown = shownRecord(cashflow);
    return shown ? shown->totalSpend : 0;
}
std::vector<BrandSpend> trendBrands(const Read<std::vector<BrandSpend>>& read);

}  // namespace vesk
