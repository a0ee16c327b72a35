/*
 * Shows a bar chart of brand spend for a period given as two date texts. BrandTrendChart turns the
 * texts into a Period once. On each body it fetches the view model from its slot and hands it to
 * BrandTrendChartContent. BrandTrendChartContent observes that model and draws the bars, the
 * loading mask and the failure notice from its cash flow and brand reads.
 */
#include "VeskSDK/features/insights/BrandTrendChart.hpp"

#include "VeskSDK/features/insights/TrendsLayout.hpp"
#include "VeskSDK/features/insights/HostChartPeriod.hpp"
#include "VeskSDK/ui/charts/VeskBarChart.hpp"

namespace vesk {

BrandTrendChart::BrandTrendChart(std::shared_ptr<Config> config, VeskAuthCredentials credentials,
                                 std::optional<std::string> startDate, std::optional<std::string> endDate)
    : credentials(std::move(credentials)),
      config(std::move(config)),
      period(hostChartPeriod(startDate, endDate)) {}

std::shared_ptr<BrandTrendViewModel> BrandTrendChart::viewModel() const {
    // An empty category list, so the chart's figures are never narrowed to categories.
    return slot_.model(credentials, period, std::vector<std::string>{});
}

platform::AnyView BrandTrendChart::body() const {
    return BrandTrendChartContent(viewModel(), config, credentials, viewId);
}

std::vector<BrandSpend> BrandTrendChartContent::brands() const {
    return trendBrands(*viewModel->spendPerBrand);
}

platform::AnyView BrandTrendChartContent::buildBody() const { return VeskBarChart(brands(), config, credentials); }

platform::AnyView BrandTrendChartContent::body() const {
    // If either read is still loading, the whole chart takes the loading look.
    const bool loadingLook = viewModel->cashflow->inLoadingLook() || viewModel->spendPerBrand->inLoadingLook();
    // Failed loads are announced through the view model's list, or through the local toast flag.
    return TrendsLayout::chartComponent(buildBody(), loadingLook,
                                        failedLook(*viewModel->cashflow, *viewModel->spendPerBrand), PageMeta{viewId, credentials},
                                        *viewModel->failedLoads, loadFailed, config);
}

}  // namespace vesk
