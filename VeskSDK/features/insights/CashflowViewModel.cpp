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
    const std::uint64_t ticket = loads_.begin();
    // The period is the one chosen when the load was asked for: a later choice starts a load of its own.
    const std::string period = getPeriodParams(getDates(), "start_date", "end_date");
    auto self = std::static_pointer_cast<CashflowViewModel>(shared_from_this());
    auto& main = platform::MainQueue::shared();
    // Raised here, in the order the loads are asked for, so a load still waiting for a worker cannot raise it
    // again after a newer one has lowered it. Queued, not awaited: the request goes out at once.
    main.post([self] { self->loading = true; });
    co_await platform::onWorker();
    std::optional<VeskResponse<Cashflow>> response =
        co_await makeRequest<Cashflow>("/cashflow?" + period, platform::Json::object(), "GET", false);
    // A failed load keeps the figures shown.
    const bool answered = response.has_value();
    std::optional<Cashflow> record = answered ? std::move(response->data) : std::nullopt;
    main.post([self, ticket, answered, record = std::move(record)] {
        if (!self->loads_.isNewest(ticket)) return;
        if (answered) self->cashflow = record;
        self->cashflowLoadFailed = !answered;
    });
    main.post([self, ticket] {
        if (self->loads_.isNewest(ticket)) self->loading = false;
    });
}

}  // namespace vesk
