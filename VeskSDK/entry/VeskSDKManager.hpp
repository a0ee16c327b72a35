#pragma once
// The one object a host creates to use the kit. Creating it starts the kit up: the default
// configuration with the host's "VeskConfig" asset laid over it, the transaction dates of the
// access token, the credentials, the token and the host's string table. Its hooks install the
// host's callbacks in process-wide objects, so they serve every entry object of the process.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/entry/StartUp.hpp"
#include "VeskSDK/core/VeskAnalytics.hpp"
#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "VeskSDK/core/VeskDelegates.hpp"
#include "VeskSDK/core/VeskTokenManager.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

class VeskSDKManager final {
public:
    // `baseUrl` without the "/v1" requests add; `token` the customer's access token; the host's
    // string table is looked up before the kit's own. Cannot fail: an undecodable token or
    // configuration asset is reported to an error logger installed earlier in the process.
    // The kit serves this customer from now on (known by the token's subject, else `customerId`; the same token is the
    // same customer): components of an entry object started for another customer send nothing more.
    VeskSDKManager(std::string baseUrl, std::string token, std::optional<std::string> customerId,
                   std::optional<std::string> localizationTableName);

    // Hooks: each replaces what an earlier call (through any manager) installed. An empty function is ignored:
    // it would silently stop the host hearing of events and failures.
    void initializeLogger(VeskAnalyticsLogger logger);
    void setUpSuccessNotifier(VeskNotifier notifier);
    void setUpErrorNotifier(VeskNotifier notifier);
    void setUpErrorLogger(VeskErrorLogger logger);
    // The host's asynchronous token refresh; an empty function removes it. The kit calls it when the back end refuses
    // a request's token, once for every request refused meanwhile, and sends those requests again with the token it
    // answers. It waits at most 60 s (the request time-out) for the answer: an answer after that is dropped, and the
    // renewal ends as one that gave no token (reported to the error logger; the refused requests end without a
    // result; the next refused request calls it again). A renewal replaces only the token that was refused: a kit
    // started again meanwhile for the same customer keeps its fresh token, and the refused requests go again with it;
    // a kit started for another customer drops them (each reported to the error logger as not sent).
    void setupRefreshCallback(VeskTokenManager::Tokenizer refresh);

    // Component factories: each call builds a new component with this manager's configuration and credentials.
    // Dates are "y-M-d" texts; an absent one, or one that does not parse, leaves that end of the period open.
    platform::AnyView CategorySpendChartComponent(std::optional<std::string> startDate,
                                                  std::optional<std::string> endDate) const;
    platform::AnyView CashflowChartComponent(std::optional<std::string> startDate,
                                             std::optional<std::string> endDate) const;
    // The customer's transaction list for the default period, unscoped.
    platform::AnyView TransactionListComponent() const;
    // The cash-flow screen for the default period with the host's view inside it; `slotContent` is called once,
    // when the screen is built.
    platform::AnyView CashflowComponent(std::function<platform::AnyView()> slotContent) const;
    // One transaction by the identifier the back end gave it, on its own screen (not embedded, no callbacks); the
    // notes editor only `withNotes`.
    platform::AnyView TransactionDetailComponent(std::string id, bool withNotes) const;
    // The customer's savings goals for the default period, with their details.
    platform::AnyView GoalsComponent() const;
    // The savings overview for the default period: the plan's figures and round-ups, or the way to set a plan up.
    platform::AnyView SavingsComponent() const;
    // The budget overview: the period's summary card and category budgets, the monthly budget set in a popup.
    platform::AnyView BudgetComponent() const;
    // The form that sets the monthly budget; it stays on screen, emptied, once a budget is set.
    platform::AnyView BudgetFormComponent() const;
    // The category budgets of the default period, with allocation editing, in a scroll view of their own.
    platform::AnyView CategorySpendListComponent() const;
    // The expense screen with the host's view between its chart and its transactions; `slotContent` is called
    // once, when the screen is built.
    platform::AnyView ExpenseComponent(std::function<platform::AnyView()> slotContent) const;

    // The category trends screen on its own (not embedded, the default period).
    platform::AnyView CategoryTrendsComponent() const;
    platform::AnyView CategoryTrendChartComponent(std::optional<std::string> startDate,
                                                  std::optional<std::string> endDate) const;
    // The paged brand list for the default period.
    platform::AnyView BrandListComponent() const;
    // The brand trends screen on its own (not embedded, the default period, no categories).
    platform::AnyView BrandTrendsComponent() const;
    platform::AnyView BrandTrendChartComponent(std::optional<std::string> startDate,
                                               std::optional<std::string> endDate) const;

private:
    friend struct EntryObjectAccess;

    VeskAuthCredentials credentials_;
    std::shared_ptr<Config> config_;
};

}  // namespace vesk
