#pragma once
// The embeddable chart of the spend per brand for a period: one bar group per named brand of the first
// page, in the back end's order, without header, list or filter. While its view model loads, the chart
// shows masked, shimmering and disabled.
//
// The view model belongs to the chart's place on screen and to its period: a host that rebuilds the chart with
// the same period keeps the loaded figures; a new period starts a new load.
//
//   BrandTrendChart(config, credentials, "2024-3-1", "2024-3-31")
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/Period.hpp"
#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "VeskSDK/features/insights/BrandTrendViewModel.hpp"
#include "VeskSDK/features/insights/PeriodModelSlot.hpp"
#include "VeskSDK/ui/foundation/VeskView.hpp"
#include "platform/ui/ObservedObject.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct BrandTrendChart : platform::View<BrandTrendChart>, VeskView<BrandTrendChart> {
    // Each text read with "y-M-d"; one that is absent or does not match leaves its end open.
    BrandTrendChart(std::shared_ptr<Config> config, VeskAuthCredentials credentials,
                     std::optional<std::string> startDate, std::optional<std::string> endDate);

    std::string viewId = "brand_trend_chart";
    VeskAuthCredentials credentials;
    std::shared_ptr<Config> config;
    Period period;

    // The view model of this chart's identity for its period (made, and its load started, on first use).
    std::shared_ptr<BrandTrendViewModel> viewModel() const;
    platform::AnyView body() const;

private:
    PeriodModelSlot<BrandTrendViewModel> slot_;
};

// The chart for a view model it observes.
struct BrandTrendChartContent : platform::View<BrandTrendChartContent> {
    BrandTrendChartContent(std::shared_ptr<BrandTrendViewModel> viewModel, std::shared_ptr<Config> config,
                            VeskAuthCredentials credentials, std::string viewId)
        : viewModel(std::move(viewModel)),
          config(std::move(config)),
          credentials(std::move(credentials)),
          viewId(std::move(viewId)) {}

    platform::ObservedObject<BrandTrendViewModel> viewModel;
    std::shared_ptr<Config> config;
    VeskAuthCredentials credentials;
    std::string viewId;
    // The warning toast of a failed read when the host has no error notifier.
    platform::State<bool> loadFailed{false};

    // The brands with a name (an empty one counts), in the view model's order: every one becomes a bar group.
    std::vector<BrandSpend> brands() const;
    platform::AnyView buildBody() const;
    platform::AnyView body() const;
};

}  // namespace vesk
