#pragma once
// The transaction list's filter sheet: the customer stages categories and tags, Apply hands them to the list.
// It never touches the list's filters directly: option taps toggle ids in the screen's staged sets, Apply copies
// them into the view model's applied filters, reloads page 1 and closes; Reset empties the staged sets only;
// Close closes and keeps whatever was toggled.
//
// The list screen builds it as its filter sheet's content, from its own state:
//
//   TransactionFilterSheet(config, credentials, viewModel.wrappedValue(), query.binding(),
//                          showingFilters.binding(), categoryFilters.binding(), tagFilters.binding())
//
// Analytics go out under the list's page id "transaction_list": the sheet's modal events under the name
// "transaction_filters", category row taps, the two lists' scrolls, and those of its search field and buttons.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "VeskSDK/features/transactions/TransactionListViewModel.hpp"
#include "VeskSDK/model/Category.hpp"
#include "VeskSDK/ui/foundation/PageMeta.hpp"
#include "VeskSDK/ui/foundation/VeskView.hpp"
#include "platform/ui/Binding.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/ObservedObject.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct TransactionFilterSheet : platform::View<TransactionFilterSheet>, VeskView<TransactionFilterSheet> {
    TransactionFilterSheet(std::shared_ptr<Config> config, VeskAuthCredentials credentials,
                           std::shared_ptr<TransactionListViewModel> viewModel, platform::Binding<std::string> query,
                           platform::Binding<bool> showingFilters,
                           platform::Binding<std::set<std::string>> categoryFilters,
                           platform::Binding<std::set<std::string>> tagFilters);

    static constexpr const char* modalName = "transaction_filters";

    std::string viewId = "transaction_list";  // the list screen's page
    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    std::shared_ptr<Config> config;
    VeskAuthCredentials credentials;
    platform::ObservedObject<TransactionListViewModel> viewModel;
    platform::Binding<std::string> query;                        // the category search text
    platform::Binding<bool> showingFilters;                      // the sheet is up
    platform::Binding<std::set<std::string>> categoryFilters;    // staged category ids
    platform::Binding<std::set<std::string>> tagFilters;         // staged tags

    // Actions
    void toggleCategory(const std::string& id) const;
    void toggleTag(const std::string& id) const;
    // Staged sets into the applied filters, page 1 reloaded (not awaited), the sheet closed.
    void apply() const;
    // Staged sets emptied; the sheet stays, nothing is reloaded.
    void reset() const;
    // The sheet closed, then the close-button event.
    void close() const;

    // Views
    platform::AnyView body() const;
    platform::AnyView categoryFilter() const;
    platform::AnyView tagFilter() const;
    // What a lookup's list shows under the loading look.
    platform::AnyView lookupPlaceholder() const;

private:
    PageMeta pageMeta() const { return PageMeta{viewId, credentials}; }
};

}  // namespace vesk
