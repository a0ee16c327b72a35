#include "VeskSDK/features/insights/CashflowViewModel.hpp"

#include "platform/runtime/MainQueue.hpp"

namespace vesk {
namespace {

platform::Task<void> runFirstLoad(std::shared_ptr<CashflowViewModel> viewModel) { co_await viewModel->getCashflow(); }

}  // namespace

CashflowViewModel::CashflowViewModel(VeskAuthCredentials credentials, std::optional<Period> dateFilter)
    : VeskViewModel(std::move(credentials), std::move(dateFilter), false, false) {}

std::shared_ptr<CashflowViewModel> CashflowViewModel::make(VeskAuthCredentials credentials,
                                                           std::optional<Period> dateFilter) {
    return makeViewModel<CashflowViewModel>(std::move(credentials), std::move(dateFilter));
}

void CashflowViewModel::started() {
    runFirstLoad(std::static_pointer_cast<CashflowViewModel>(shared_from_this())).detach();
}

platform::Task<void> CashflowViewModel::getCashflow() {
    // Begun here, in the order the loads are asked for (main thread).
    const std::uint64_t load = cashflow.begin();
    // The period is the one chosen when the load was asked for: a later choice starts a load of its own.
    const std::string period = getPeriodParams(getDates(), "start_date", "end_date");
    auto self = std::static_pointer_cast<CashflowViewModel>(shared_from_this());
    co_await platform::onWorker();
    std::optional<VeskResponse<Cashflow>> response =
        co_await makeRequest<Cashflow>("/cashflow?" + period, platform::Json::object(), "GET", false);
    platform::MainQueue::shared().post([self, load, response = std::move(response)] {
        if (response)
            self->cashflow.arrived(load, response->data);
        else
            self->cashflow.failed(load);
    });
}

}  // namespace vesk
