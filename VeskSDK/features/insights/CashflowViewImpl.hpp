#pragma once
// The cash-flow screen: for the chosen period the income-versus-expense donut, a one-sentence summary, the income
// and expense tiles and, below them, the host's own view; optionally the net amount on top. A tile opens the
// period's income or spending transactions in a sheet. The order of the pieces follows the "cashflow" section's
// switches ("show-top-amount", "alert-before-tiles", "income-before-expense"; all off without the section).
//
// The screen owns one CashflowViewModel per identity; the donut loads its own figures for the period it is given.
#include <memory>
#include <optional>
#include <string>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/Period.hpp"
#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "VeskSDK/features/insights/CashflowViewModel.hpp"
#include "VeskSDK/model/DatePickerHeader.hpp"
#include "VeskSDK/ui/foundation/PageMeta.hpp"
#include "VeskSDK/ui/foundation/StateObject.hpp"
#include "VeskSDK/ui/foundation/VeskView.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct CashflowViewImpl : platform::View<CashflowViewImpl>, VeskView<CashflowViewImpl> {
    // `slotContent` is called once, here.
    template <class SlotContent>
        requires std::invocable<SlotContent>
    CashflowViewImpl(std::shared_ptr<Config> config, VeskAuthCredentials credentials,
                     std::optional<Period> dateFilter, SlotContent slotContent)
        : CashflowViewImpl(std::move(config), std::move(credentials), std::move(dateFilter),
                           platform::AnyView(slotContent())) {}
    CashflowViewImpl(std::shared_ptr<Config> config, VeskAuthCredentials credentials,
                     std::optional<Period> dateFilter, platform::AnyView slotContent);

    std::string viewId = "cashflow";
    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    StateObject<CashflowViewModel> viewModel;
    platform::State<bool> loadFailed{false};  // the warning toast of a failed load
    VeskAuthCredentials credentials;
    std::shared_ptr<Config> config;
    platform::AnyView slotContent;
    platform::State<bool> viewingExpenses{false};
    platform::State<bool> viewingIncome{false};

    // Derived from the loaded record; 0 without one
    double netAmount() const;
    double incomeAmount() const;
    double expenseAmount() const;
    // The net-amount header: "vesk_sdk_str_cashflow" as title and subtitle, never red.
    DatePickerHeader header() const;

    // A period picked in the header: stored, then loaded.
    void selectDates(const Period& dates) const;

    platform::AnyView buildHeader(const DatePickerheaderProtocol& header) const;
    platform::AnyView buildIncomeSheet() const;
    platform::AnyView buildExpenseSheet() const;
    platform::AnyView buildBody() const;
    platform::AnyView body() const;

private:
    PageMeta pageMeta() const { return PageMeta{viewId, credentials}; }
    platform::AnyView buildColumn() const;
    platform::AnyView buildSummary() const;
    platform::AnyView buildTiles() const;
    platform::AnyView buildTile(bool isExpense) const;
    platform::AnyView buildSheet(const char* titleKey, const char* modalName, platform::Binding<bool> flag,
                                 bool forExpense) const;
};

}  // namespace vesk
