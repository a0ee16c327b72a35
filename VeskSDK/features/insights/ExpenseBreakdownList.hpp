#pragma once
// The period's spending per category: a period header, two sort buttons and one row per category, with the
// category's transactions and the category trends in sheets. It has two modes: the full breakdown (its own period
// button and trends control) and "others" (`numberOfTilesToSkip` > 0: only the categories after the ones the
// category spend chart names, for the chart's period, with neither control). Picking a period returns to the full
// mode. The category spend chart opens it in a sheet; nothing else does.
//
// The screen owns one ExpenseBreakdownViewModel per identity; rows, sort and the skip live in its view state.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/Period.hpp"
#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "VeskSDK/features/insights/ExpenseBreakdownViewModel.hpp"
#include "VeskSDK/model/DatePickerheaderProtocol.hpp"
#include "VeskSDK/ui/foundation/PageMeta.hpp"
#include "VeskSDK/ui/foundation/StateObject.hpp"
#include "VeskSDK/ui/foundation/VeskView.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

// The period header's record: the title alone.
struct ExpenseBreakdownHeader : DatePickerheaderProtocol {
    explicit ExpenseBreakdownHeader(std::string title) : title_(std::move(title)) {}
    std::string title() const override { return title_; }
    double amount() const override { return 0; }
    std::optional<std::string> subtitle() const override { return std::nullopt; }
    std::optional<std::string> icon() const override { return std::nullopt; }
    bool showRed() const override { return false; }
    bool showAmount() const override { return false; }
    bool showSubtitle() const override { return false; }
    std::string leadingImage(platform::ColorScheme) const override { return ""; }

private:
    std::string title_;
};

struct ExpenseBreakdownList : platform::View<ExpenseBreakdownList>, VeskView<ExpenseBreakdownList> {
    ExpenseBreakdownList(std::shared_ptr<Config> config, VeskAuthCredentials credentials,
                         std::optional<Period> dateFilter, std::int64_t numberOfTilesToSkip);

    // The key of the average-spend button (its analytics label stays "avg_spend").
    static constexpr const char* spendKey = "spend";

    std::string viewId = "expense_breakdown_list";
    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    StateObject<ExpenseBreakdownViewModel> viewModel;
    VeskAuthCredentials credentials;
    std::shared_ptr<Config> config;

    // Screen state
    platform::State<std::int64_t> numberOfTilesToSkip;
    platform::State<std::optional<std::string>> sortVariable{std::nullopt};
    platform::State<std::string> sortDirection{"asc"};
    platform::State<bool> showingTrends{false};
    platform::State<bool> loadFailed{false};  // the last failed load was told
    platform::State<std::optional<CategorySpend>> categoryStagedForPreview{std::nullopt};

    // Derived: the view model's rows in the chosen order, without categories of no amount and no transactions.
    std::vector<CategorySpend> categories() const;
    bool isOthers() const { return numberOfTilesToSkip.get() > 0; }
    // The state a sort button shows: ascending while its key sorts, none otherwise.
    std::optional<bool> sortState(std::string_view key) const;

    // Actions
    void sortTapped(std::string key, bool ascending) const;
    // A picked period: back to the full breakdown, reloaded for the period.
    void selectDates(const Period& dates) const;
    void rowTapped(const CategorySpend& category) const;

    platform::AnyView buildTrendContent() const;
    platform::AnyView buildBody() const;
    platform::AnyView body() const;

private:
    PageMeta pageMeta() const { return PageMeta{viewId, credentials}; }
    platform::AnyView buildSortBar() const;
    platform::AnyView buildList() const;
    platform::AnyView buildContent() const;
    platform::AnyView buildCategoryTransactions(const CategorySpend& category) const;
};

}  // namespace vesk
