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

platform::Task<void> loadFilteredCashflow(std::shared_ptr<VeskViewModel> owner, ReadLoad<std::optional<Cashflow>>* cashflow,
                                          std::vector<std::string> categoryFilter) {
    co_await platform::onMain();
    const std::uint64_t load = cashflow->begin();
    const std::string path = "/cashflow?" + owner->getPeriodParams(owner->getDates(), "start_date", "end_date") +
                             categoryIdsPiece(categoryFilter);
    std::optional<VeskResponse<Cashflow>> response =
        co_await owner->makeRequest<Cashflow>(path, platform::Json::object(), "GET", false);
    platform::MainQueue::shared().post([owner, cashflow, load, response = std::move(response)] {
        if (response)
            cashflow->arrived(load, response->data);
        else
            cashflow->failed(load);
    });
}

}  // namespace vesk
