/*
 * Each manager starts the kit once when it is built, then keeps the credentials and configuration
 * it got and hands both to every component it builds. The hook methods write host callbacks into
 * shared singletons, so the last call through any manager wins. The factories only construct
 * views: each call builds a fresh one, and the dates pass through untouched.
 */
#include "VeskSDK/entry/VeskSDKManager.hpp"

#include "VeskSDK/entry/StartUp.hpp"
#include "VeskSDK/features/goals/GoalsImpl.hpp"
#include "VeskSDK/features/savings/SavingsOverviewImpl.hpp"
#include "VeskSDK/features/budgets/BudgetFormImpl.hpp"
#include "VeskSDK/features/budgets/BudgetViewImpl.hpp"
#include "VeskSDK/features/budgets/CategorySpendListViewImpl.hpp"
#include "VeskSDK/features/transactions/TransactionDetailViewImpl.hpp"
#include "VeskSDK/features/transactions/TransactionListViewImpl.hpp"
#include "VeskSDK/features/insights/BrandListViewImpl.hpp"
#include "VeskSDK/features/insights/BrandTrendChart.hpp"
#include "VeskSDK/features/insights/BrandTrendsViewImpl.hpp"
#include "VeskSDK/features/insights/CashflowChartImpl.hpp"
#include "VeskSDK/features/insights/CategoryTrendChart.hpp"
#include "VeskSDK/features/insights/CategoryTrendViewImpl.hpp"
#include "VeskSDK/features/insights/CashflowViewImpl.hpp"
#include "VeskSDK/features/insights/CategorySpendChartImpl.hpp"
#include "VeskSDK/features/insights/ExpenseViewImpl.hpp"

namespace vesk {

VeskSDKManager::VeskSDKManager(std::string baseUrl, std::string token, std::optional<std::string> customerId,
                               std::optional<std::string> localizationTableName) {
    // startKit runs before the asset loads, so the token manager already serves this customer;
    // loadHostConfig gets startKit's defaults and returns them when no asset loads.
    detail::StartedKit kit =
        detail::startKit(std::move(baseUrl), std::move(token), std::move(customerId), std::move(localizationTableName));
    credentials_ = std::move(kit.credentials);
    config_ = detail::loadHostConfig(std::move(kit.config));
}

void VeskSDKManager::initializeLogger(VeskAnalyticsLogger logger) {
    if (!logger) return;  // only the refresh callback can be removed
    VeskAnalytics::shared().analyticsLogger.set(std::move(logger));
}

void VeskSDKManager::setUpSuccessNotifier(VeskNotifier notifier) {
    if (!notifier) return;  // only the refresh callback can be removed
    VeskDelegates::shared().successNotifier.set(std::move(notifier));
}

void VeskSDKManager::setUpErrorNotifier(VeskNotifier notifier) {
    if (!notifier) return;  // only the refresh callback can be removed
    VeskDelegates::shared().errorNotifier.set(std::move(notifier));
}

void VeskSDKManager::setUpErrorLogger(VeskErrorLogger logger) {
    if (!logger) return;  // only the refresh callback can be removed
    VeskDelegates::shared().errorLogger.set(std::move(logger));
}

// Unlike the hooks above, an empty function is passed on to setTokenizer, which is how the host
// removes its refresh.
void VeskSDKManager::setupRefreshCallback(VeskTokenManager::Tokenizer refresh) {
    VeskTokenManager::shared().setTokenizer(std::move(refresh));
}

platform::AnyView VeskSDKManager::CategorySpendChartComponent(std::optional<std::string> startDate,
                                                             std::optional<std::string> endDate) const {
    // The two trailing optional arguments stay empty; only the host's dates reach the chart.
    return CategorySpendChartImpl(config_, credentials_, std::move(startDate), std::move(endDate), std::nullopt,
                                  std::nullopt);
}

platform::AnyView VeskSDKManager::CashflowChartComponent(std::optional<std::string> startDate,
                                                        std::optional<std::string> endDate) const {
    // Alone among the factories, this one pads what it builds: 32 on the leading edge.
    return CashflowChartImpl(config_, credentials_, true, std::move(startDate), std::move(endDate))
        .padding(platform::Edges::leading, 32);
}

platform::AnyView VeskSDKManager::TransactionListComponent() const {
    // Arguments are positional, with no names to guard them: each optional empty, the callback
    // null, an empty list, and fixed flags; reordering the constructor's parameters would silently
    // change this call.
    return TransactionListViewImpl(config_, credentials_, std::nullopt, false, std::nullopt, std::nullopt, false, true,
                                   true, std::nullopt, {}, std::nullopt, std::nullopt, nullptr);
}

platform::AnyView VeskSDKManager::CashflowComponent(std::function<platform::AnyView()> slotContent) const {
    // An empty slotContent is never called; an EmptyView fills the slot so the screen still
    // builds.
    return CashflowViewImpl(config_, credentials_, std::nullopt, slotContent ? slotContent() : platform::EmptyView());
}

platform::AnyView VeskSDKManager::TransactionDetailComponent(std::string id, bool withNotes) const {
    // Here the configuration and credentials come last, after the flag set false and two null
    // callbacks, unlike the other constructors.
    return TransactionDetailViewImpl(std::move(id), withNotes, false, nullptr, nullptr, config_, credentials_);
}

platform::AnyView VeskSDKManager::GoalsComponent() const { return GoalsImpl(config_, credentials_, std::nullopt); }
platform::AnyView VeskSDKManager::BudgetComponent() const {
    return BudgetViewImpl(config_, credentials_);
}

platform::AnyView VeskSDKManager::BudgetFormComponent() const {
    // The callback ignores its bool, so nothing outside the form reacts when it reports.
    return BudgetFormImpl(config_, credentials_, [](bool) {}, std::nullopt);
}

platform::AnyView VeskSDKManager::CategorySpendListComponent() const {
    // Both callbacks are null and both optionals empty: the list serves only the default period.
    return CategorySpendListViewImpl(config_, credentials_, std::nullopt, nullptr, nullptr, std::nullopt);
}

platform::AnyView VeskSDKManager::SavingsComponent() const { return SavingsOverviewImpl(config_, credentials_); }

platform::AnyView VeskSDKManager::ExpenseComponent(std::function<platform::AnyView()> slotContent) const {
    // As in CashflowComponent, an empty slotContent yields an EmptyView instead of being called.
    return ExpenseViewImpl(config_, credentials_, slotContent ? slotContent() : platform::EmptyView());
}

platform::AnyView VeskSDKManager::CategoryTrendsComponent() const {
    // The false flag, the null callback and the empty optional are passed as they stand.
    return CategoryTrendViewImpl(config_, credentials_, false, nullptr, std::nullopt);
}

platform::AnyView VeskSDKManager::CategoryTrendChartComponent(std::optional<std::string> startDate,
                                                             std::optional<std::string> endDate) const {
    return CategoryTrendChart(config_, credentials_, std::move(startDate), std::move(endDate));
}

platform::AnyView VeskSDKManager::BrandListComponent() const {
    return BrandListViewImpl(config_, credentials_, std::nullopt);
}

platform::AnyView VeskSDKManager::BrandTrendsComponent() const {
    // Like CategoryTrendsComponent, but with two empty optionals after the null callback.
    return BrandTrendsViewImpl(config_, credentials_, false, nullptr, std::nullopt, std::nullopt);
}

platform::AnyView VeskSDKManager::BrandTrendChartComponent(std::optional<std::string> startDate,
                                                          std::optional<std::string> endDate) const {
    return BrandTrendChart(config_, credentials_, std::move(startDate), std::move(endDate));
}

}  // namespace vesk
