#include "VeskSDK/features/insights/CashflowChartImpl.hpp"

#include <cmath>

#include "VeskSDK/features/insights/HostChartPeriod.hpp"
#include "VeskSDK/ui/charts/CashflowChart.hpp"
#include "VeskSDK/ui/charts/CashflowLegendTile.hpp"
#include "VeskSDK/ui/foundation/FailedLoadNotice.hpp"
#include "VeskSDK/ui/foundation/Shimmer.hpp"

namespace vesk {
namespace {

using platform::AnyView;

}  // namespace

CashflowChartImpl::CashflowChartImpl(std::shared_ptr<Config> config, VeskAuthCredentials credentials, bool showLegend,
                                     std::optional<std::string> startDate, std::optional<std::string> endDate,
                                     bool tellsFailedLoads)
    : credentials(std::move(credentials)), config(std::move(config)), showLegend(showLegend),
      period(hostChartPeriod(startDate, endDate)), tellsFailedLoads(tellsFailedLoads) {}

std::shared_ptr<CashflowViewModel> CashflowChartImpl::viewModel() const { return slot_.model(credentials, period); }

AnyView CashflowChartImpl::body() const {
    return CashflowChartContent(viewModel(), config, showLegend, tellsFailedLoads);
}

AnyView CashflowChartContent::buildBody() const {
    const std::optional<Cashflow> cashflow = shownRecord(*viewModel->cashflow);
    // Nothing read yet: the amounts are placeholders'. An answer without figures shows its zeros.
    const bool unread = viewModel->cashflow->placeholder();
    CashflowChart chart(cashflow, config, viewModel->dates.get());
    chart.redacted = unread;
    std::vector<AnyView> row;
    // The donut takes the width the legend leaves: an equal share would make the ring too small for its centre.
    row.push_back(AnyView(chart)
                      .frame(platform::FlexibleFrame{.maxWidth = platform::infinity})
                      .allowsHitTesting(cashflow.has_value())
                      .layoutPriority(1));
    if (showLegend) {
        const double income = cashflow ? std::abs(cashflow->totalIncome) : 0;
        const double expense = cashflow ? std::abs(cashflow->totalSpend) : 0;
        row.push_back(platform::VStack(platform::HorizontalAlignment::leading,
                                       {platform::Spacer(),
                                        CashflowLegendTile(income, config, false, unread)
                                            .padding(platform::Edges::bottom, 16),
                                        CashflowLegendTile(expense, config, true, unread), platform::Spacer()})
                          .fixedSize(true, false)
                          .frame(platform::FlexibleFrame{.maxWidth = platform::infinity}));
        // At least the default margin after the legend, so its amounts end inside the screen's edge rather
        // than on it when the component fills a phone's width.
        row.push_back(platform::Spacer(platform::defaultPadding));
    }
    return platform::HStack(platform::VerticalAlignment::center, 0, std::move(row));
}

bool CashflowChartContent::loadingLook() const {
    return viewModel->cashflow->inLoadingLook();
}

AnyView CashflowChartContent::body() const {
    AnyView content = buildBody().frame(platform::FlexibleFrame{.maxWidth = platform::infinity});
    AnyView shown = platform::ZStack({loadingLook() ? loadingPlaceholder(content, failedLook(*viewModel->cashflow)) : content});
    if (!tellsFailedLoads) return shown;
    return announcingFailedLoads(std::move(shown), *viewModel->failedLoads, loadFailed, config);
}

}  // namespace vesk
