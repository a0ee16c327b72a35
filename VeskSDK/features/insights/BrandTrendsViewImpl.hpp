#pragma once
// The brand trends screen: for a period, and optionally for categories the customer picks in a filter sheet,
// the total spent, a bar chart of the first ten named brands and the list of every named brand of the first
// page; a tapped brand opens its spending transactions in a sheet. It owns one BrandTrendViewModel per identity.
//
// The host's factory builds it alone; the transaction list embeds it in its trend sheet (no title, the list's
// period, the categories staged in the list's filter sheet). The filter icon and the rows open their sheets only
// while `readyToPresent()`.
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/Period.hpp"
#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "VeskSDK/features/insights/BrandTrendViewModel.hpp"
#include "VeskSDK/ui/foundation/PageMeta.hpp"
#include "VeskSDK/ui/foundation/StateObject.hpp"
#include "VeskSDK/ui/foundation/VeskView.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct BrandTrendsViewImpl : platform::View<BrandTrendsViewImpl>, VeskView<BrandTrendsViewImpl> {
    BrandTrendsViewImpl(std::shared_ptr<Config> config, VeskAuthCredentials credentials, bool isEmbedded,
                        std::function<void()> onDismiss, std::optional<Period> dateFilter,
                        std::optional<std::set<std::string>> categoryIds);

    static constexpr std::size_t chartedBrands = 10;

    std::string viewId = "brand_trends";
    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    StateObject<BrandTrendViewModel> viewModel;
    platform::State<bool> loadFailed{false};  // the warning toast of a failed load
    VeskAuthCredentials credentials;
    std::shared_ptr<Config> config;
    std::optional<std::set<std::string>> initialCategoryIds;
    bool isEmbedded;
    std::function<void()> onDismiss;  // kept; no path of the screen calls it

    // Screen state
    platform::State<std::string> query{""};
    platform::State<bool> showingFilters{false};
    platform::State<std::set<std::string>> categoryFilters{{}};  // staged in the filter sheet
    platform::State<std::optional<BrandSpend>> brandStagedForPreview{std::nullopt};

    // Derived, on every read
    // The page's brands that have a name (an empty one counts), in the back end's order.
    std::vector<BrandSpend> brands() const;
    // The first ten of them: the chart's bar groups.
    std::vector<BrandSpend> chartBrands() const;
    double spending() const;
    std::optional<std::string> badgeCount() const;
    bool readyToPresent() const;

    // Actions
    void selectDates(const Period& dates) const;
    void openFilters() const;
    void applyFilter(std::vector<std::string> categoryIds) const;
    void rowTapped(std::size_t index) const;
    void closeBrandSheet(const BrandSpend& brand) const;

    // Views
    platform::AnyView chartView(bool isLeading) const;
    platform::AnyView listView() const;
    platform::AnyView buildFilterContent() const;
    platform::AnyView buildBrandSheet(const BrandSpend& brand) const;
    platform::AnyView buildBody() const;
    platform::AnyView body() const;

private:
    PageMeta pageMeta() const { return PageMeta{viewId, credentials}; }
};

}  // namespace vesk
