#pragma once
// The spend per brand behind the transaction list's trend sheet: page 1 of "/brand/spend" for one period,
// narrowed to a list of category ids, in the back end's order. Created with TransactionTrendViewModel::make,
// which starts the load at once; `loading` is on while it runs.
//
//   auto model = TransactionTrendViewModel::make(credentials, period, {"12", "15"});
//   // GET /brand/spend?start_date=2024-1-1&end_date=2024-1-31&page=1&category_id=12&category_id=15
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VeskSDK/viewmodel/VeskViewModel.hpp"
#include "VeskSDK/model/BrandSpend.hpp"

namespace vesk {

class TransactionTrendViewModel : public VeskViewModel {
public:
    TransactionTrendViewModel(VeskAuthCredentials credentials, std::optional<Period> dateFilter,
                              std::vector<std::string> categoryFilter);

    static std::shared_ptr<TransactionTrendViewModel> make(VeskAuthCredentials credentials,
                                                           std::optional<Period> dateFilter,
                                                           std::vector<std::string> categoryFilter);

    // Published (main thread)
    platform::Published<std::vector<BrandSpend>> spendPerBrand{this, {}};
    platform::Published<std::vector<std::string>> categoryFilter{this, {}};

    // One load: `loading` on, the answer's records (none after a failed request or an answer without data),
    // `loading` off, each queued on the main queue in that order.
    platform::Task<void> getBrands();

protected:
    void started() override;
};

}  // namespace vesk
