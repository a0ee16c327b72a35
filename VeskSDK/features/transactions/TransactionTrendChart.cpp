/*
 * Turns the view model's spend per brand into the trend sheet's bar chart. The constructor gives
 * the StateObject a factory that copies the category set, in its sorted order, into the model's
 * filter vector. body passes chartBrands' selection to the chart and wraps the chart in the
 * loading placeholder while the model reports loading.
 */
#include "VeskSDK/features/transactions/TransactionTrendChart.hpp"

#include "VeskSDK/ui/charts/VeskBarChart.hpp"
#include "VeskSDK/ui/foundation/Shimmer.hpp"

namespace vesk {

TransactionTrendChart::TransactionTrendChart(std::shared_ptr<Config> config, VeskAuthCredentials credentials,
                                             std::optional<Period> dateFilter,
                                             std::optional<std::set<std::string>> categoryIds)
    : viewModel([credentials, dateFilter, categoryIds] {
          std::vector<std::string> filter;
          if (categoryIds) filter.assign(categoryIds->begin(), categoryIds->end());
          return TransactionTrendViewModel::make(credentials, dateFilter, std::move(filter));
      }),
      credentials(std::move(credentials)),
      config(std::move(config)) {}

std::vector<BrandSpend> TransactionTrendChart::chartBrands(const std::vector<BrandSpend>& records) {
    std::vector<BrandSpend> brands;
    for (const BrandSpend& record : records) {
        // Tested before the name check, so the scan stops once ten records are kept. With twelve
        // records and the third unnamed, records 1–2 and 4–11 are kept.
        if (brands.size() == maximumBrands) break;
        if (record.brandName) brands.push_back(record);
    }
    return brands;
}

platform::AnyView TransactionTrendChart::body() const {
    platform::AnyView chart = VeskBarChart(chartBrands(viewModel->spendPerBrand), config, credentials);
    if (viewModel->loading) chart = loadingPlaceholder(chart);
    // Stands where a whole screen would: the rest of the sheet, the chart at its top.
    return chart.padding(platform::Edges::horizontal)
        .frame(platform::FlexibleFrame{.maxWidth = platform::infinity,
                                       .maxHeight = platform::infinity,
                                       .alignment = platform::Alignment::top});
}

}  // namespace vesk
