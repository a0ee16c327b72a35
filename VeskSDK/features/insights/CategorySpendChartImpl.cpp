/*
 * Shows spending by category as a pie chart for a period, with a View-all action and, optionally,
 * the total above the chart. CategorySpendChartImpl holds the period, the sheet state and a slot
 * that yields the model for its credentials and period. CategorySpendChartContent observes that
 * model and draws from a copy of the Impl. Two optional state values drive the sheets: a category
 * id opens that category's transactions, and a count text opens the expense breakdown. Each
 * sheet's close clears its own value.
 */
#include "VeskSDK/features/insights/CategorySpendChartImpl.hpp"

#include <cmath>

#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/features/insights/ExpenseBreakdownList.hpp"
#include "VeskSDK/features/insights/InsightSheet.hpp"
#include "VeskSDK/features/transactions/TransactionListViewImpl.hpp"
#include "VeskSDK/model/EitherIntOrString.hpp"
#include "VeskSDK/features/insights/HostChartPeriod.hpp"
#include "VeskSDK/ui/charts/PieChart.hpp"
#include "VeskSDK/ui/controls/VeskActionButton.hpp"
#include "VeskSDK/ui/foundation/AmountView.hpp"
#include "VeskSDK/ui/foundation/FailedLoadNotice.hpp"
#include "VeskSDK/ui/foundation/LayoutDirection.hpp"
#include "VeskSDK/ui/foundation/MockData.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "VeskSDK/ui/foundation/Shimmer.hpp"
#include "platform/ui/Spacer.hpp"
#include "platform/ui/Stack.hpp"
#include "platform/ui/Text.hpp"

namespace vesk {
namespace {

using platform::AnyView;

// The total header defaults to shown only when the "expense" section has a structure with
// showTopAmount; a missing section or structure means no header.
bool headerSetting(const Config& config) {
    const auto& expense = config.componentSpecific->expense;
    return expense && expense->structure && expense->structure->showTopAmount;
}

}  // namespace

// The host's date texts become a period through hostChartPeriod and are handed to the period
// constructor.
CategorySpendChartImpl::CategorySpendChartImpl(std::shared_ptr<Config> config, VeskAuthCredentials credentials,
                                               std::optional<std::string> startDate,
                                               std::optional<std::string> endDate,
                                               std::optional<PageMeta> parentMeta, std::optional<bool> showHeader)
    : CategorySpendChartImpl(std::move(config), std::move(credentials), hostChartPeriod(startDate, endDate),
                             std::move(parentMeta), showHeader) {}

// Without a parent page the meta falls back to an empty view id; an explicit `showHeader`
// overrides the configured default.
CategorySpendChartImpl::CategorySpendChartImpl(std::shared_ptr<Config> config, VeskAuthCredentials credentials,
                                               Period period, std::optional<PageMeta> parentMeta,
                                               std::optional<bool> showHeader)
    : parentMeta(parentMeta.value_or(PageMeta{"", credentials})),
      credentials(std::move(credentials)),
      config(std::move(config)),
      showHeader(showHeader.value_or(headerSetting(*this->config))),
      period(period) {}

std::shared_ptr<CategorySpendChartViewModel> CategorySpendChartImpl::viewModel() const {
    return slot_.model(credentials, period);
}

void CategorySpendChartImpl::onTapSegment(const std::string& id, std::int64_t count) const {
    // The "-1" segment opens the breakdown with its count, so a count of 4 is stored as "4"; any
    // other id opens that category. Neither tap replaces a sheet that is already staged.
    if (id == "-1") {
        if (!displayedSegmentCount.get()) displayedSegmentCount.set(std::to_string(count));
    } else if (!categoryIDForPreview.get()) {
        categoryIDForPreview.set(id);
    }
}

AnyView CategorySpendChartImpl::body() const { return CategorySpendChartContent(*this, viewModel()); }

// ------------------------------------------------------------------------------------------ content

bool CategorySpendChartContent::loadingLook() const {
    // The loading look also covers a placeholder read, so the chart keeps its placeholder until an
    // answer arrives.
    return isLoading() || viewModel->spendPerCategory->placeholder();
}

std::optional<AllCategorySpend> CategorySpendChartContent::drawnSpend() const {
    // Before any answer the pie draws mock segments so the placeholder has a shape; those segments
    // can still be tapped, which buildCategorySheet allows for.
    if (viewModel->spendPerCategory->placeholder()) return MockData::categorySpend();
    return viewModel->shownSpend();
}

bool CategorySpendChartContent::canViewAll() const {
    const std::optional<AllCategorySpend> record = viewModel->shownSpend();
    // The button receives the negation: no record, no total, or a total of exactly 0 all count as
    // nothing to view.
    return record && record->totalSpend && *record->totalSpend != 0;
}

AnyView CategorySpendChartContent::buildBody() const {
    const CategorySpendChartImpl c = chart;
    const Config& config = *c.config;
    const Palette& palette = paletteFor(config, *c.colorScheme);
    std::vector<AnyView> column;
    // View all stores "0", which buildBreakdownSheet reads as skip 0 and titles as all expenses.
    column.push_back(AnyView(platform::HStack(platform::VerticalAlignment::top,
                                              {platform::Spacer(),
                                               VeskActionButton("vesk_sdk_str_view_all",
                                                                [c] { c.displayedSegmentCount.set("0"); }, c.config,
                                                                !canViewAll(), std::nullopt, std::nullopt, "view_all",
                                                                c.parentMeta)}))
                         .padding(platform::Edges::horizontal, 20));
    if (c.showHeader) {
        const std::optional<AllCategorySpend> record = drawnSpend();
        // The header total is unsigned and is 0 when the record has no total; before an answer it
        // comes from the mock data.
        const double total = record && record->totalSpend ? std::abs(*record->totalSpend) : 0;
        column.push_back(AnyView(platform::Text(tr("vesk_sdk_str_total_expenses"))
                                     .font(config.body())
                                     .foregroundColor(paletteColor(palette.hint)))
                             .padding(platform::Edges::top, 0.5));
        column.push_back(AmountView(total, config.h0(), config.hint(), paletteColor(palette.foreground), true, true,
                                    std::nullopt, c.config));
    }
    const CategorySpendChartContent content = *this;
    // The category sheet is bound to categoryIDForPreview and built from a copy of this content,
    // so it reads this chart's model.
    column.push_back(AnyView(PieChart(drawnSpend(), c.config, *viewModel->dates,
                                      [c](const std::string& id, std::int64_t count) { c.onTapSegment(id, count); }))
                         .sheet(c.categoryIDForPreview.binding(),
                                [content](const std::string& id) { return content.buildCategorySheet(id); }));
    return platform::VStack(platform::HorizontalAlignment::center, std::move(column));
}

AnyView CategorySpendChartContent::buildCategorySheet(const std::string& id) const {
    const CategorySpendChartImpl c = chart;
    std::vector<AnyView> list;
    // A placeholder segment (drawn before the first answer) opens an empty sheet.
    if (viewModel->spendOf(id)) {
        // The list is limited to the tapped category for the model's current dates. Its close
        // clears the id, which dismisses the sheet, and reports the tap with that id.
        list.push_back(TransactionListViewImpl(c.config, c.credentials, *viewModel->dates, false, std::nullopt, true,
                                               false, true, true, std::nullopt, {id}, std::nullopt, std::nullopt,
                                               [c, id] {
                                                   c.categoryIDForPreview.set(std::nullopt);
                                                   c.reportModalTappedClose("category_transaction", id);
                                               }));
    }
    return layoutDirectionality(AnyView(platform::VStack(std::move(list)))
                                    .onAppear([c, id] { c.reportModalLaunched("category_transaction", id); })
                                    .onDisappear([c, id] { c.reportModalClosed("category_transaction", id); }));
}

AnyView CategorySpendChartContent::buildBreakdownSheet(const std::string& count) const {
    const CategorySpendChartImpl c = chart;
    // The count text becomes the number of categories to skip: "0" from View all gives the
    // all-expenses title, and a segment count such as "4" gives the others title; both pass the
    // skip to ExpenseBreakdownList.
    const std::int64_t skip = asInt(count);
    const char* title = skip < 1 ? "vesk_sdk_str_all_expenses" : "vesk_sdk_str_others";
    return layoutDirectionality(insightSheet(c.config, title,
                                             [c] {
                                                 // Clearing the count dismisses the breakdown sheet
                                                 // and lets the next tap stage a new one.
                                                 c.displayedSegmentCount.set(std::nullopt);
                                                 c.reportModalTappedClose("expense_breakdown");
                                             },
                                             ExpenseBreakdownList(c.config, c.credentials, *viewModel->dates, skip),
                                             {.titleClearOfClose = true})
                                    .onAppear([c] { c.reportModalLaunched("expense_breakdown"); })
                                    .onDisappear([c] { c.reportModalClosed("expense_breakdown"); }));
}

AnyView CategorySpendChartContent::body() const {
    const CategorySpendChartContent content = *this;
    AnyView body = buildBody();
    // The placeholder wraps the whole column, View all included, and takes the read's failed look.
    if (loadingLook()) body = loadingPlaceholder(body, failedLook(*viewModel->spendPerCategory));
    // The breakdown sheet hangs on the outer view rather than on the pie, so both View all and the
    // "-1" segment present it.
    body = body.sheet(chart.displayedSegmentCount.binding(),
                      [content](const std::string& count) { return content.buildBreakdownSheet(count); });
    // Failures are announced with the Impl's `loadFailed` flag and config.
    return announcingFailedLoads(std::move(body), *viewModel->failedLoads, chart.loadFailed, chart.config);
}

}  // namespace vesk
