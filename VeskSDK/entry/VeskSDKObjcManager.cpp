/*
 * Wraps the kit's start-up and screens for hosts that call in through Objective-C names. The
 * constructor runs the shared start-up once and keeps two results: the credentials and the loaded
 * config. Each factory afterwards passes both to one feature view and wraps that view in a fresh
 * HostingController the caller owns. The factories are const and keep no state of their own, so
 * after construction they may be called in any order and as often as needed, each call building a
 * new screen. Arguments a host cannot choose through this entry are fixed inside each factory.
 */
#include "VeskSDK/entry/VeskSDKObjcManager.hpp"

#include "VeskSDK/entry/StartUp.hpp"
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

VeskSDKObjcManager::VeskSDKObjcManager(std::string baseUrl, std::string token, std::string customerId,
                                       std::optional<std::string> localizationTableName) {
    // All four start-up values are moved into the start-up. The kit then gives up its credentials
    // first and its config last, each moved out, so nothing is read from the kit after these two
    // steps.
    detail::StartedKit kit =
        detail::startKit(std::move(baseUrl), std::move(token), std::move(customerId), std::move(localizationTableName));
    credentials_ = std::move(kit.credentials);
    // The root object's own initializer would run here; it has nothing to do in this build.
    config_ = detail::loadHostConfig(std::move(kit.config));
}

std::unique_ptr<platform::HostingController> VeskSDKObjcManager::CategorySpendChartComponent(
    std::optional<std::string> startDate, std::optional<std::string> endDate) const {
    // The two trailing options stay absent. Absent start or end dates reach the chart unchanged,
    // just like given ones.
    return std::make_unique<platform::HostingController>(CategorySpendChartImpl(
        config_, credentials_, std::move(startDate), std::move(endDate), std::nullopt, std::nullopt));
}

std::unique_ptr<platform::HostingController> VeskSDKObjcManager::CashflowChartComponent(
    std::optional<std::string> startDate, std::optional<std::string> endDate) const {
    // The chart is built with true as its third argument and padded by 32 on the leading edge
    // before it is wrapped, so the controller hosts the padded view, not the bare chart.
    return std::make_unique<platform::HostingController>(
        CashflowChartImpl(config_, credentials_, true, std::move(startDate), std::move(endDate))
            .padding(platform::Edges::leading, 32));
}

std::unique_ptr<platform::HostingController> VeskSDKObjcManager::TransactionListComponent() const {
    // No option here comes from the host: the list gets absent values, fixed flags, an empty list
    // and a null last argument.
    return std::make_unique<platform::HostingController>(
        TransactionListViewImpl(config_, credentials_, std::nullopt, false, std::nullopt, std::nullopt, false, true,
                                true, std::nullopt, {}, std::nullopt, std::nullopt, nullptr));
}

std::unique_ptr<platform::HostingController> VeskSDKObjcManager::CashflowComponent() const {
    return std::make_unique<platform::HostingController>(
        CashflowViewImpl(config_, credentials_, std::nullopt, platform::AnyView(platform::EmptyView())));
}

std::unique_ptr<platform::HostingController> VeskSDKObjcManager::TransactionDetailComponent(std::string id,
                                                                                            bool withNotes) const {
    // Only the identifier and the notes choice come from the caller. The flag after them is fixed
    // to false, and both callbacks are null.
    return std::make_unique<platform::HostingController>(
        TransactionDetailViewImpl(std::move(id), withNotes, false, nullptr, nullptr, config_, credentials_));
}

std::unique_ptr<platform::HostingController> VeskSDKObjcManager::BudgetComponent() const {
    return std::make_unique<platform::HostingController>(BudgetViewImpl(config_, credentials_));
}

std::unique_ptr<platform::HostingController> VeskSDKObjcManager::BudgetFormComponent() const {
    // The dismissal callback takes the form's flag and drops it, and no date filter is given to
    // the form or its view model.
    return std::make_unique<platform::HostingController>(
        BudgetFormImpl(config_, credentials_, [](bool) {}, std::nullopt));
}

std::unique_ptr<platform::HostingController> VeskSDKObjcManager::CategorySpendListComponent() const {
    return std::make_unique<platform::HostingController>(
        CategorySpendListViewImpl(config_, credentials_, std::nullopt, nullptr, nullptr, std::nullopt));
}

std::unique_ptr<platform::HostingController> VeskSDKObjcManager::ExpenseComponent() const {
    return std::make_unique<platform::HostingController>(
        ExpenseViewImpl(config_, credentials_, platform::AnyView(platform::EmptyView())));
}

std::unique_ptr<platform::HostingController> VeskSDKObjcManager::CategoryTrendsComponent() const {
    // The flag is fixed to false and the pointer is null, with the last option absent, as in
    // BrandTrendsComponent.
    return std::make_unique<platform::HostingController>(
        CategoryTrendViewImpl(config_, credentials_, false, nullptr, std::nullopt));
}

std::unique_ptr<platform::HostingController> VeskSDKObjcManager::CategoryTrendChartComponent(
    std::optional<std::string> startDate, std::optional<std::string> endDate) const {
    // Both dates reach the trend chart unchanged, whether absent or given, as in
    // BrandTrendChartComponent.
    return std::make_unique<platform::HostingController>(
        CategoryTrendChart(config_, credentials_, std::move(startDate), std::move(endDate)));
}

std::unique_ptr<platform::HostingController> VeskSDKObjcManager::BrandListComponent() const {
    return std::make_unique<platform::HostingController>(BrandListViewImpl(config_, credentials_, std::nullopt));
}

std::unique_ptr<platform::HostingController> VeskSDKObjcManager::BrandTrendsComponent() const {
    return std::make_unique<platform::HostingController>(
        BrandTrendsViewImpl(config_, credentials_, false, nullptr, std::nullopt, std::nullopt));
}

std::unique_ptr<platform::HostingController> VeskSDKObjcManager::BrandTrendChartComponent(
    std::optional<std::string> startDate, std::optional<std::string> endDate) const {
    return std::make_unique<platform::HostingController>(
        BrandTrendChart(config_, credentials_, std::move(startDate), std::move(endDate)));
}

}  // namespace vesk
