#pragma once
// The entry object for hosts written in Objective-C: the same start-up as VeskSDKManager, with
// the customer identifier required, and no hooks (callbacks are installed through a
// VeskSDKManager of the same process, since they live in process-wide objects).
#include <memory>
#include <optional>
#include <string>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/entry/StartUp.hpp"
#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "platform/ui/Window.hpp"

namespace vesk {

class VeskSDKObjcManager final {
public:
    // initWithBaseUrl:token:customerId:localizationTableName: (only the table name may be null)
    VeskSDKObjcManager(std::string baseUrl, std::string token, std::string customerId,
                       std::optional<std::string> localizationTableName);

    // Component factories: each returns a new controller hosting the component of the same name on
    // VeskSDKManager. Date texts may be null (absent).
    // CategorySpendChartComponentWithStartDate:endDate:
    std::unique_ptr<platform::HostingController> CategorySpendChartComponent(std::optional<std::string> startDate,
                                                                             std::optional<std::string> endDate) const;
    std::unique_ptr<platform::HostingController> CashflowChartComponent(std::optional<std::string> startDate,
                                                                        std::optional<std::string> endDate) const;
    std::unique_ptr<platform::HostingController> TransactionListComponent() const;
    // The cash-flow screen with nothing in its slot.
    std::unique_ptr<platform::HostingController> CashflowComponent() const;
    // TransactionDetailComponentWithId:withNotes: (the identifier is never null)
    std::unique_ptr<platform::HostingController> TransactionDetailComponent(std::string id, bool withNotes) const;
    std::unique_ptr<platform::HostingController> BudgetComponent() const;
    std::unique_ptr<platform::HostingController> BudgetFormComponent() const;
    std::unique_ptr<platform::HostingController> CategorySpendListComponent() const;
    // The expense screen with nothing in its slot.
    std::unique_ptr<platform::HostingController> ExpenseComponent() const;

    std::unique_ptr<platform::HostingController> CategoryTrendsComponent() const;
    // CategoryTrendChartComponentWithStartDate:endDate:
    std::unique_ptr<platform::HostingController> CategoryTrendChartComponent(std::optional<std::string> startDate,
                                                                             std::optional<std::string> endDate) const;
    std::unique_ptr<platform::HostingController> BrandListComponent() const;
    std::unique_ptr<platform::HostingController> BrandTrendsComponent() const;
    // BrandTrendChartComponentWithStartDate:endDate:
    std::unique_ptr<platform::HostingController> BrandTrendChartComponent(std::optional<std::string> startDate,
                                                                          std::optional<std::string> endDate) const;

private:
    friend struct EntryObjectAccess;

    VeskAuthCredentials credentials_;
    std::shared_ptr<Config> config_;
};

}  // namespace vesk
