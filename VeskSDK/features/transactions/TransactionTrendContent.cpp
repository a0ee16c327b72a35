/*
 * Assembles the trend sheet: a header whose close button runs close, stacked over the embedded
 * brand trends screen for the given period and categories. body copies the view into each
 * callback, so the closures keep their own binding and config. The stack reports modal launched
 * and closed events under modalName as it appears and disappears.
 */
#include "VeskSDK/features/transactions/TransactionTrendContent.hpp"

#include "VeskSDK/features/insights/BrandTrendsViewImpl.hpp"
#include "VeskSDK/ui/foundation/TransactionSheetHeader.hpp"
#include "platform/ui/Stack.hpp"

namespace vesk {

TransactionTrendContent::TransactionTrendContent(std::shared_ptr<Config> config, VeskAuthCredentials credentials,
                                                 std::optional<Period> dateFilter,
                                                 std::set<std::string> categoryFilters,
                                                 platform::Binding<bool> showingTrends)
    : config(std::move(config)),
      credentials(std::move(credentials)),
      dateFilter(std::move(dateFilter)),
      categoryFilters(std::move(categoryFilters)),
      showingTrends(std::move(showingTrends)) {}

std::optional<std::set<std::string>> TransactionTrendContent::categoryIds() const {
    // An empty staged set becomes no filter, so the embedded screen receives nothing instead of an
    // empty set.
    if (categoryFilters.empty()) return std::nullopt;
    return categoryFilters;
}

void TransactionTrendContent::close() const {
    // The sheet is hidden first, and the close-tap event follows under the same modal name.
    showingTrends.set(false);
    reportModalTappedClose(modalName);
}

platform::AnyView TransactionTrendContent::body() const {
    const TransactionTrendContent content = *this;
    platform::AnyView header =
        TransactionSheetHeader(config, "vesk_sdk_str_brand_trends", [content] { content.close(); });
    return platform::VStack({
                                header.padding(platform::Edges::horizontal).padding(platform::Edges::top),
                                BrandTrendsViewImpl(config, credentials, true, nullptr, dateFilter, categoryIds()),
                            })
        .onAppear([content] { content.reportModalLaunched(modalName); })
        .onDisappear([content] { content.reportModalClosed(modalName); });
}

}  // namespace vesk
