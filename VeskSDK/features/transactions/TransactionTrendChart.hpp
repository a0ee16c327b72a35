#pragma once
// The brands behind the transaction list's trend sheet as a bar chart: one bar group per named brand of the
// period (the first ten, in the back end's order), under the staged categories of the filter sheet. It owns its
// TransactionTrendViewModel, made once per identity, and shimmers, disabled, while that model loads.
//
//   TransactionTrendChart(config, credentials, viewModel->dates.get(), std::set<std::string>{"12"})
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/Period.hpp"
#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "VeskSDK/features/transactions/TransactionTrendViewModel.hpp"
#include "VeskSDK/ui/foundation/StateObject.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct TransactionTrendChart : platform::View<TransactionTrendChart> {
    // `categoryIds` absent or empty: every category.
    TransactionTrendChart(std::shared_ptr<Config> config, VeskAuthCredentials credentials,
                          std::optional<Period> dateFilter, std::optional<std::set<std::string>> categoryIds);

    static constexpr std::size_t maximumBrands = 10;

    StateObject<TransactionTrendViewModel> viewModel;
    VeskAuthCredentials credentials;
    std::shared_ptr<Config> config;

    // The records that become bar groups: those with a name (an empty one counts), the first ten, order kept.
    static std::vector<BrandSpend> chartBrands(const std::vector<BrandSpend>& records);

    platform::AnyView body() const;
};

}  // namespace vesk
