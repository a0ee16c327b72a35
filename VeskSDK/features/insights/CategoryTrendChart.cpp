/*
 * The host-embeddable chart turns its date texts into a Period once, at construction, and gets its
 * view model from slot_ for that period. CategoryTrendChartContent observes the model and draws a
 * VeskBarChart of trendCategories of the category read. TrendsLayout::chartComponent wraps the
 * bars with the loading look of both reads, their failed look, and the announcement of failed
 * loads through loadFailed.
 */
#include "VeskSDK/features/insights/CategoryTrendChart.hpp"

#include "VeskSDK/features/insights/TrendsLayout.hpp"
#include "VeskSDK/features/insights/HostChartPeriod.hpp"
#include "VeskSDK/ui/charts/VeskBarChart.hpp"

namespace vesk {

CategoryTrendChart::CategoryTrendChart(std::shared_ptr<Config> config, VeskAuthCredentials credentials,
                                       std::optional<std::string> startDate, std::optional<std::string> endDate)
    : credentials(std::move(credentials)),
      config(std::move(config)),
      period(hostChartPeriod(startDate, endDate)) {}

std::shared_ptr<CategoryTrendViewModel> CategoryTrendChart::viewModel() const {
    // The slot is asked with no category ids, so this chart has no category filter of its own.
    return slot_.model(credentials, period, std::vector<std::string>{});
}

platform::AnyView CategoryTrendChart::body() const {
    return CategoryTrendChartContent(viewModel(), config, credentials, viewId);
}

std::vector<CategorySpend> CategoryTrendChartContent::categoryList() const {
    return trendCategories(*viewModel->categorySpend);
}

// Either read alone keeps the chart in its loading look; both must be past it for the bars to show
// plainly.
bool CategoryTrendChartContent::loading() const { return viewModel->cashflow->inLoadingLook() || viewModel->categorySpend->inLoadingLook(); }

platform::AnyView CategoryTrendChartContent::buildBody() const {
    return VeskBarChart(categoryList(), config, credentials);
}

platform::AnyView CategoryTrendChartContent::body() const {
    return TrendsLayout::chartComponent(buildBody(), loading(),
                                        failedLook(*viewModel->cashflow, *viewModel->categorySpend), PageMeta{viewId, credentials},
                                        *viewModel->failedLoads, loadFailed, config);
}

}  // namespace vesk
