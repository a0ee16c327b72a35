#pragma once
// The embeddable category spend chart: an optional header with the period's total expenses, a view-all action and
// the category donut. A category's segment opens its spending transactions in a sheet; the Other segment and the
// view-all action open the expense breakdown list (the categories behind Other, or all of them).
//
// The view model belongs to the chart's place on screen and its period (PeriodModelSlot): the expense screen
// rebuilds the chart at every change of its own state without a new request. Analytics go out under the
// component id "category_spend_chart" in the context of the embedding page. A load that brought no answer leaves
// the chart in its loading look and is told to the customer once.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/Period.hpp"
#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "VeskSDK/features/insights/CategorySpendChartViewModel.hpp"
#include "VeskSDK/features/insights/PeriodModelSlot.hpp"
#include "VeskSDK/ui/foundation/PageMeta.hpp"
#include "VeskSDK/ui/foundation/VeskComponent.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/ObservedObject.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct CategorySpendChartImpl : platform::View<CategorySpendChartImpl>, VeskComponent<CategorySpendChartImpl> {
    // The dates are the host's texts (hostChartPeriod); an open end is left to the default period.
    CategorySpendChartImpl(std::shared_ptr<Config> config, VeskAuthCredentials credentials,
                           std::optional<std::string> startDate, std::optional<std::string> endDate,
                           std::optional<PageMeta> parentMeta, std::optional<bool> showHeader);
    // A screen's own period, handed on as it is.
    CategorySpendChartImpl(std::shared_ptr<Config> config, VeskAuthCredentials credentials, Period period,
                           std::optional<PageMeta> parentMeta, std::optional<bool> showHeader);

    PageMeta parentMeta;
    std::string viewId = "category_spend_chart";
    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    VeskAuthCredentials credentials;
    std::shared_ptr<Config> config;
    bool showHeader;
    Period period;
    // The key of the breakdown sheet: how many leading categories it skips, as decimal text.
    platform::State<std::optional<std::string>> displayedSegmentCount{std::nullopt};
    // The key of the category transaction sheet: the tapped category's id.
    platform::State<std::optional<std::string>> categoryIDForPreview{std::nullopt};
    platform::State<bool> loadFailed{false};  // the warning toast of a failed load

    // The view model of this place for its period (made, and its load started, on first use).
    std::shared_ptr<CategorySpendChartViewModel> viewModel() const;
    // A segment tap; id "-1" is the Other segment, `count` the number of named segments before it.
    void onTapSegment(const std::string& id, std::int64_t count) const;

    platform::AnyView body() const;

private:
    PeriodModelSlot<CategorySpendChartViewModel> slot_;
};

// The chart's content for a view model it observes.
struct CategorySpendChartContent : platform::View<CategorySpendChartContent> {
    CategorySpendChartContent(CategorySpendChartImpl chart, std::shared_ptr<CategorySpendChartViewModel> viewModel)
        : chart(std::move(chart)), viewModel(std::move(viewModel)) {}

    CategorySpendChartImpl chart;
    platform::ObservedObject<CategorySpendChartViewModel> viewModel;

    bool isLoading() const { return viewModel->spendPerCategory->loading(); }
    // Loading, or the load failed with no record held: no placeholder donut stands for spending never read.
    bool loadingLook() const;
    // A total to break down: a record with a total other than zero.
    bool canViewAll() const;
    // The spending drawn: the one shown, or a sample while nothing was read.
    std::optional<AllCategorySpend> drawnSpend() const;
    platform::AnyView buildBody() const;
    platform::AnyView buildCategorySheet(const std::string& id) const;
    platform::AnyView buildBreakdownSheet(const std::string& count) const;
    platform::AnyView body() const;
};

}  // namespace vesk
