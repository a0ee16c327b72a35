#pragma once
// The customer's transaction list: under the period header (title, summary of what the list is scoped to, the
// trend element and the filter icon with their sheets), a search field, a toolbar (date and amount ordering, the
// "reported" switch) and the paged rows of the screen's TransactionListViewModel, with loading placeholders, the
// empty state, a preview sheet of a tapped row and the in-place update of a row edited there.
//
// Every opener of a sheet (filter icon, trend element, empty-state button, row tap) acts only while
// `readyToPresent()`, so at most one of the screen's sheets is up or requested at a time.
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/Period.hpp"
#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "VeskSDK/features/transactions/TransactionListViewModel.hpp"
#include "VeskSDK/model/DatePickerHeader.hpp"
#include "VeskSDK/model/DatePickerheaderProtocol.hpp"
#include "VeskSDK/ui/foundation/PageMeta.hpp"
#include "VeskSDK/ui/foundation/StateObject.hpp"
#include "VeskSDK/ui/foundation/VeskView.hpp"
#include "VeskSDK/viewmodel/SheetChanges.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct TransactionListViewImpl : platform::View<TransactionListViewImpl>, VeskView<TransactionListViewImpl> {
    TransactionListViewImpl(std::shared_ptr<Config> config, VeskAuthCredentials credentials,
                            std::optional<Period> dateFilter, bool showSavings, std::optional<bool> forIncome,
                            std::optional<bool> forExpense, bool forCashflow, bool withSearch, bool withTrends,
                            std::optional<BrandSpend> brand, std::vector<std::string> categoryIds,
                            std::optional<bool> roundedUp, std::optional<std::string> header,
                            std::function<void()> onDismissParentModal);

    std::string viewId = "transaction_list";
    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    StateObject<TransactionListViewModel> viewModel;
    platform::State<bool> loadFailed{false};  // the warning toast of a failed load
    VeskAuthCredentials credentials;
    std::shared_ptr<Config> config;
    std::vector<std::string> initialCategoryIds;
    std::optional<std::string> header;
    bool showSavings;
    bool withSearch;
    bool withTrends;
    std::optional<bool> forExpense;
    std::optional<bool> forIncome;
    std::optional<BrandSpend> initialBrand;
    std::function<void()> onDismissParentModal;

    // Screen state
    platform::State<std::string> query{""};
    platform::State<bool> showingFilters{false};
    platform::State<bool> showingTrends{false};
    platform::State<std::set<std::string>> categoryFilters{{}};
    platform::State<std::set<std::string>> tagFilters{{}};
    platform::State<std::optional<std::int64_t>> transactionUpdateIndex{std::nullopt};
    platform::State<std::optional<VeskTransaction>> stagedTransactionUpdate{std::nullopt};
    // The preview sheets shown one after another, each with the list's answer mark when it went (see SheetChanges).
    platform::State<SheetShowings> previewSheets{SheetShowings{}};
    platform::State<std::optional<TransactionPreviewMeta>> transactionStagedForPreview{std::nullopt};

    // Derived, on every read
    // The period's brand spend, else the brand the screen was opened for with zero figures.
    std::optional<BrandSpend> brand() const;
    // The cash flow's spending (first) or income, while the list is scoped to it and the cash flow is in.
    std::optional<DatePickerHeader> cashflowHeader() const;
    // The title: "Transactions" while a summary shows (none with the modal header), else the caller's header.
    std::optional<std::string> resolvedHeader() const;
    // No sheet is up or requested.
    bool readyToPresent() const;
    // The number of applied category and tag filters; none for zero.
    std::optional<std::string> badgeCount() const;

    // The next page, unless a load is running.
    platform::Task<void> loadMoreData() const;
    // The preview sheet went (its close control, a drag or the host).
    void previewDismissed() const;
    // The preview shown as `showing` saved a change: it goes into the row holding that transaction, unless the list
    // had a newer answer since that preview went (see SheetChanges).
    void applyStagedUpdate(std::uint64_t showing) const;

    // User actions of the body
    // Applies a chosen period and reloads page 1 with every active filter.
    void selectDates(Period dates) const;
    // The filter icon: the sheet opens on the applied filters.
    void openFilters() const;
    // The trend element.
    void openTrends() const;
    // A sort button asked for `ascending` (else descending) by `key`; only one ordering is ever sent.
    void sortTapped(std::string key, bool ascending) const;
    // A row tap: stages the row at `index` for the preview.
    void rowTapped(std::size_t index) const;

    // The order a sort button for `key` shows: none while another key sorts, true ascending, false descending.
    std::optional<bool> sortOrder(std::string_view key) const;
    // The "reported" switch: reads the view model; a write posts the change (which reloads) and reports it.
    platform::Binding<bool> reportedBinding() const;

    // The period header's summary: the brand, else the category spend, else the cash-flow figure.
    std::shared_ptr<const DatePickerheaderProtocol> summary() const;

    platform::AnyView buildBody() const;
    platform::AnyView buildFilterContent() const;
    platform::AnyView buildTrendContent() const;
    platform::AnyView buildListBody() const;
    platform::AnyView buildToolbar() const;
    platform::AnyView buildList() const;
    platform::AnyView buildTransactionDetail(const TransactionPreviewMeta& meta) const;
    platform::AnyView body() const;

private:
    PageMeta pageMeta() const { return PageMeta{viewId, credentials}; }
    platform::AnyView buildEmptyState() const;
    platform::AnyView placeholderRow(bool withDivider) const;
    // One copy of the screen serves every row and its closures: the screen is a large value to copy per row.
    static platform::AnyView row(const std::shared_ptr<const TransactionListViewImpl>& screen, std::size_t index,
                                 const VeskTransaction& transaction, bool withDivider);
    platform::AnyView divider() const;
};

}  // namespace vesk
