#pragma once
// The category trends screen: for a period, and optionally for categories the customer picks in a filter sheet,
// the total spent, a bar chart of the spend per category and the list of top categories; a tapped category opens
// its spending transactions in a sheet. It owns one CategoryTrendViewModel per identity.
//
// The host's factory builds it alone (no period: the view model's default one); the expense breakdown list
// embeds it in its trends sheet (no title, the breakdown's period). The filter icon and the rows open their
// sheets only while `readyToPresent()`, so at most one sheet is up at a time.
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/Period.hpp"
#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "VeskSDK/features/insights/CategoryTrendViewModel.hpp"
#include "VeskSDK/ui/foundation/PageMeta.hpp"
#include "VeskSDK/ui/foundation/StateObject.hpp"
#include "VeskSDK/ui/foundation/VeskView.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct CategoryTrendViewImpl : platform::View<CategoryTrendViewImpl>, VeskView<CategoryTrendViewImpl> {
    CategoryTrendViewImpl(std::shared_ptr<Config> config, VeskAuthCredentials credentials, bool isEmbedded,
                          std::function<void()> onDismiss, std::optional<Period> dateFilter);

    std::string viewId = "category_trend";
    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    StateObject<CategoryTrendViewModel> viewModel;
    platform::State<bool> loadFailed{false};  // the warning toast of a failed load
    VeskAuthCredentials credentials;
    std::shared_ptr<Config> config;
    bool isEmbedded;
    std::function<void()> onDismiss;  // kept; no path of the screen calls it

    // Screen state
    platform::State<std::string> query{""};
    platform::State<bool> showingFilters{false};
    platform::State<std::set<std::string>> categoryFilters{{}};  // staged in the filter sheet
    platform::State<std::optional<CategorySpend>> categoryStagedForPreview{std::nullopt};

    // Derived, on every read
    // The spend per category without zero amounts, largest magnitude first: what the chart and the list show.
    std::vector<CategorySpend> categoryList() const;
    double spending() const;
    bool loading() const;
    // The number of applied category ids; none for zero.
    std::optional<std::string> badgeCount() const;
    bool readyToPresent() const;

    // Actions
    // A chosen period applied (an open end takes the start) and both figures reloaded.
    void selectDates(const Period& dates) const;
    // The filter icon: the sheet opens on the applied filter.
    void openFilters() const;
    // Apply: the staged ids become the applied filter, both figures reload.
    void applyFilter(std::vector<std::string> categoryIds) const;
    // A row tap: stages entry `index` of the list as it is now; a position the list no longer has does nothing.
    void rowTapped(std::size_t index) const;
    // The transaction list asked to close its sheet.
    void closeCategorySheet(const CategorySpend& spend) const;

    // Views
    platform::AnyView chartView(bool isLeading) const;
    platform::AnyView listView() const;
    platform::AnyView buildFilterContent() const;
    platform::AnyView buildCategorySheet(const CategorySpend& spend) const;
    platform::AnyView buildBody() const;
    platform::AnyView body() const;

private:
    PageMeta pageMeta() const { return PageMeta{viewId, credentials}; }
};

}  // namespace vesk
