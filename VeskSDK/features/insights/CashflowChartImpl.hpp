#pragma once
// The cash-flow chart as a self-contained component: given a period as two "y-M-d" texts, it loads the period's
// figures and shows the cash-flow donut, with a legend beside it on request. While loading, the same content
// shows as a faded, disabled placeholder; a load that brought no answer leaves it so (no empty chart stands for
// figures never read) and is told to the customer once, unless the embedding screen tells its own.
//
// The view model belongs to the component's place on screen and to its period: a parent that rebuilds the
// component with the same period keeps the loaded figures (no new request, no placeholder flash); a new period
// starts a new load.
#include <memory>
#include <optional>
#include <string>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/Period.hpp"
#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "VeskSDK/features/insights/CashflowViewModel.hpp"
#include "VeskSDK/features/insights/PeriodModelSlot.hpp"
#include "platform/ui/UI.hpp"

namespace vesk {

class CashflowChartImpl : public platform::View<CashflowChartImpl> {
public:
    // `tellsFailedLoads` off: the embedding screen loads the same figures and tells the customer of its failures.
    // The dates are the host's texts (hostChartPeriod).
    CashflowChartImpl(std::shared_ptr<Config> config, VeskAuthCredentials credentials, bool showLegend,
                      std::optional<std::string> startDate, std::optional<std::string> endDate,
                      bool tellsFailedLoads = true);

    // The view model of this component's identity for its period (made, and its load started, on first use).
    std::shared_ptr<CashflowViewModel> viewModel() const;
    platform::AnyView body() const;

    VeskAuthCredentials credentials;
    std::shared_ptr<Config> config;
    bool showLegend;
    Period period;
    bool tellsFailedLoads;

private:
    PeriodModelSlot<CashflowViewModel> slot_;
};

// The content of the component for a view model it observes (the donut and, on request, the legend).
class CashflowChartContent : public platform::View<CashflowChartContent> {
public:
    CashflowChartContent(std::shared_ptr<CashflowViewModel> viewModel, std::shared_ptr<Config> config, bool showLegend,
                         bool tellsFailedLoads)
        : viewModel(std::move(viewModel)), config(std::move(config)), showLegend(showLegend),
          tellsFailedLoads(tellsFailedLoads) {}

    platform::AnyView buildBody() const;
    // Loading, or the load failed with no figures held.
    bool loadingLook() const;
    platform::AnyView body() const;

    platform::ObservedObject<CashflowViewModel> viewModel;
    std::shared_ptr<Config> config;
    bool showLegend;
    bool tellsFailedLoads;
    platform::State<bool> loadFailed{false};  // the warning toast of a failed load
};

}  // namespace vesk
