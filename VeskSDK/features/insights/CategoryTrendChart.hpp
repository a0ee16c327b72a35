#pragma once
// The embeddable chart of the spend per category for a period: one bar group per category that had
// spending, largest magnitude first, without header, list or filter. While its view model loads, the chart
// shows masked, shimmering and disabled.
//
// The view model belongs to the chart's place on screen and to its period: a host that rebuilds the chart with
// the same period keeps the loaded figures; a new period starts a new load.
//
//   CategoryTrendChart(config, credentials, "2024-3-1", "2024-3-31")
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/Period.hpp"
#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "VeskSDK/features/insights/CategoryTrendViewModel.hpp"
#include "VeskSDK/features/insights/PeriodModelSlot.hpp"
#include "VeskSDK/ui/foundation/VeskView.hpp"
#include "platform/ui/ObservedObject.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct CategoryTrendChart : platform::View<CategoryTrendChart>, VeskView<CategoryTrendChart> {
    // Each text read with "y-M-d"; one that is absent or does not match leaves its end open.
    CategoryTrendChart(std::shared_ptr<Config> config, VeskAuthCredentials credentials,
                     std::optional<std::string> startDate, std::optional<std::string> endDate);

    std::string viewId = "category_trend_chart";
    VeskAuthCredentials credentials;
    std::shared_ptr<Config> config;
    Period period;

    // The view model of this chart's identity for its period (made, and its load started, on first use).
    std::shared_ptr<CategoryTrendViewModel> viewModel() const;
    platform::AnyView body() const;

private:
    PeriodModelSlot<CategoryTrendViewModel> slot_;
};

// The chart for a view model it observes.
struct CategoryTrendChartContent : platform::View<CategoryTrendChartContent> {
    CategoryTrendChartContent(std::shared_ptr<CategoryTrendViewModel> viewModel, std::shared_ptr<Config> config,
                            VeskAuthCredentials credentials, std::string viewId)
        : viewModel(std::move(viewModel)),
          config(std::move(config)),
          credentials(std::move(credentials)),
          viewId(std::move(viewId)) {}

    platform::ObservedObject<CategoryTrendViewModel> viewModel;
    std::shared_ptr<Config> config;
    VeskAuthCredentials credentials;
    std::string viewId;
    // The warning toast of a failed read when the host has no error notifier.
    platform::State<bool> loadFailed{false};

    // The categories with a non-zero amount, in the view model's order.
    std::vector<CategorySpend> categoryList() const;
    bool loading() const;
    platform::AnyView buildBody() const;
    platform::AnyView body() const;
};

}  // namespace vesk
