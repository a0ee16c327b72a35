#pragma once
// The transaction list's trend sheet: the "Brand trends" header with its close button over the brand trends
// screen, embedded, for the list's period and the categories staged in the filter sheet (not the applied ones).
//
// The list screen builds it as its trend sheet's content, from its own state:
//
//   TransactionTrendContent(config, credentials, viewModel->dates.get(), categoryFilters.get(),
//                           showingTrends.binding())
//
// Its modal events go out under the list's page id "transaction_list" and the name "trends".
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/Period.hpp"
#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "VeskSDK/ui/foundation/VeskView.hpp"
#include "platform/ui/Binding.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct TransactionTrendContent : platform::View<TransactionTrendContent>, VeskView<TransactionTrendContent> {
    TransactionTrendContent(std::shared_ptr<Config> config, VeskAuthCredentials credentials,
                            std::optional<Period> dateFilter, std::set<std::string> categoryFilters,
                            platform::Binding<bool> showingTrends);

    static constexpr const char* modalName = "trends";

    std::string viewId = "transaction_list";  // the list screen's page
    std::shared_ptr<Config> config;
    VeskAuthCredentials credentials;
    std::optional<Period> dateFilter;
    std::set<std::string> categoryFilters;  // staged in the filter sheet
    platform::Binding<bool> showingTrends;

    // The staged categories, or none at all (not an empty set) when nothing is staged.
    std::optional<std::set<std::string>> categoryIds() const;
    // The sheet closed, then the close-button event.
    void close() const;

    platform::AnyView body() const;
};

}  // namespace vesk
