/*
 * Helpers for the trend screens: the repeated category-id query piece, the filter badge text, and
 * the cash-flow load that sends both the owner's period and the category filter to "/cashflow".
 */
#include "VeskSDK/features/insights/InsightLoads.hpp"

#include "platform/foundation/Url.hpp"
#include "platform/runtime/MainQueue.hpp"

namespace vesk {

std::string categoryIdsPiece(const std::vector<std::string>& categoryIds) {
    std::string piece;
    // For ids "7" and "9" the piece is "&category_id=7&category_id=9".
    for (const std::string& id : categoryIds) piece += "&category_id=" + platform::percentEncodeQueryValue(id);
    return piece;
}

std::optional<std::string> filterBadge(const std::vector<std::string>& appliedCategoryIds) {
    if (appliedCategoryIds.empty()) return std::nullopt;
    // For example, three applied ids give the badge "3".
    return std::to_string(appliedCategoryIds.size());
}

platform::Task<void> loadFilteredCashflow(std::shared_ptr<VeskViewModel> owner, ReadLoad<std::optional<Cashflow>>* cashflow,
                                          std::vector<std::string> categoryFilter) {
    // The category piece follows the period parameters, so the path stays valid when there are no
    // ids.
    const std::string path = "/cashflow?" + owner->getPeriodParams(owner->getDates(), "start_date", "end_date") +
                             categoryIdsPiece(categoryFilter);
    return owner->loadRead(path, cashflow);
}

}  // namespace vesk
