#include "VeskSDK/features/insights/InsightLoads.hpp"

#include "platform/foundation/Url.hpp"
#include "platform/runtime/MainQueue.hpp"

namespace vesk {

std::string categoryIdsPiece(const std::vector<std::string>& categoryIds) {
    std::string piece;
    for (const std::string& id : categoryIds) piece += "&category_id=" + platform::percentEncodeQueryValue(id);
    return piece;
}

std::optional<std::string> filterBadge(const std::vector<std::string>& appliedCategoryIds) {
    if (appliedCategoryIds.empty()) return std::nullopt;
    return std::to_string(appliedCategoryIds.size());
}

platform::Task<void> loadFilteredCashflow(std::shared_ptr<VeskViewModel> owner,
                                          platform::Published<std::optional<Cashflow>>* cashflow,
                                          platform::Published<bool>* flag, NewestLoad* loads,
                                          std::vector<std::string> categoryFilter) {
    co_await platform::onMain();
    const std::uint64_t load = loads->begin();
    const std::string path = "/cashflow?" + owner->getPeriodParams(owner->getDates(), "start_date", "end_date") +
                             categoryIdsPiece(categoryFilter);
    auto& main = platform::MainQueue::shared();
    // Queued, not awaited: the request goes out at once.
    main.post([owner, flag] { *flag = true; });
    std::optional<VeskResponse<Cashflow>> response =
        co_await owner->makeRequest<Cashflow>(path, platform::Json::object(), "GET", false);
    // A failed load keeps the figures shown.
    if (response) {
        main.post([owner, cashflow, loads, load, record = std::move(response->data)] {
            if (loads->isNewest(load)) *cashflow = record;
        });
    }
    main.post([owner, flag, loads, load] {
        if (loads->isNewest(load)) *flag = false;
    });
}

}  // namespace vesk
