#include "VeskSDK/features/insights/ExpenseViewModel.hpp"

#include "platform/runtime/MainQueue.hpp"

namespace vesk {
namespace {

platform::Task<void> runLoad(std::shared_ptr<ExpenseViewModel> viewModel) { co_await viewModel->getTransactions(); }

}  // namespace

ExpenseViewModel::ExpenseViewModel(VeskAuthCredentials credentials, std::optional<Period> dateFilter)
    : VeskViewModel(std::move(credentials), std::move(dateFilter), false, false) {}

std::shared_ptr<ExpenseViewModel> ExpenseViewModel::make(VeskAuthCredentials credentials,
                                                         std::optional<Period> dateFilter) {
    return makeViewModel<ExpenseViewModel>(std::move(credentials), std::move(dateFilter));
}

void ExpenseViewModel::started() { triggerRefresh(); }

void ExpenseViewModel::triggerRefresh() {
    runLoad(std::static_pointer_cast<ExpenseViewModel>(shared_from_this())).detach();
}

platform::Task<void> ExpenseViewModel::getTransactions() {
    const std::uint64_t ticket = loads_.begin();
    // The period is the one chosen when the load was asked for: a later choice starts a load of its own.
    const std::string period = getPeriodParams(getDates(), "start_date", "end_date");
    auto self = std::static_pointer_cast<ExpenseViewModel>(shared_from_this());
    auto& main = platform::MainQueue::shared();
    // Raised here, in the order the loads are asked for, so a load still waiting for a worker cannot raise it
    // again after a newer one has lowered it. Queued, not awaited: the request goes out at once.
    main.post([self] { self->loading = true; });
    co_await platform::onWorker();
    std::optional<VeskResponse<std::vector<VeskTransaction>>> response = co_await makeRequest<std::vector<VeskTransaction>>(
        "/transaction?" + period + "&is_spend=true", platform::Json::object(), "GET", false);
    // A failed load keeps the rows shown; an answer without data has none.
    std::optional<std::vector<VeskTransaction>> rows;
    if (response) rows = response->data ? std::move(*response->data) : std::vector<VeskTransaction>{};
    main.post([self, ticket, rows = std::move(rows)]() mutable {
        if (self->loads_.isNewest(ticket) && rows) self->transactions = std::move(*rows);
    });
    main.post([self, ticket] {
        if (self->loads_.isNewest(ticket)) self->loading = false;
    });
}

}  // namespace vesk
