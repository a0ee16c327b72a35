#pragma once
// The brand trends of one period: the period's cash flow and page 1 of the spend per brand, both narrowed to an
// optional list of category ids, loaded together. It also has the base look up the customer's categories, which
// the brand trends' filter sheet lists.
//
// Created with BrandTrendViewModel::make, which starts the first load at once. The cash flow and the spend per
// brand are reads of their own, whose phase is all the screens show their loading look from: a brand page replaces
// the list, and a failure keeps what was shown for the same query. Loads may overlap: each is sent, and only the
// newest of each kind moves its read.
//
//   auto model = BrandTrendViewModel::make(credentials, january, {"12", "15"});
//   // GET /cashflow?start_date=2024-1-1&end_date=2024-1-31&category_id=12&category_id=15
//   // GET /brand/spend?start_date=2024-1-1&end_date=2024-1-31&page=1&category_id=12&category_id=15
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VeskSDK/viewmodel/VeskViewModel.hpp"
#include "VeskSDK/features/insights/InsightLoads.hpp"
#include "VeskSDK/model/BrandSpend.hpp"
#include "VeskSDK/model/Cashflow.hpp"

namespace vesk {

class BrandTrendViewModel : public VeskViewModel {
public:
    BrandTrendViewModel(VeskAuthCredentials credentials, std::optional<Period> dateFilter,
                        std::vector<std::string> categoryFilter);

    static std::shared_ptr<BrandTrendViewModel> make(VeskAuthCredentials credentials,
                                                     std::optional<Period> dateFilter,
                                                     std::vector<std::string> categoryFilter);

    // Published (main thread); the screen writes `categoryFilter`.
    // The cash flow's read: an answer may hold none.
    ReadLoad<std::optional<Cashflow>> cashflow{this};
    // In the back end's order; every page replaces the list.
    ReadLoad<std::vector<BrandSpend>> spendPerBrand{this};
    platform::Published<std::vector<std::string>> categoryFilter{this, {}};

    // Loads (never fail towards the caller): both at once; each alone. An absent page is page 1.
    platform::Task<void> getData();
    platform::Task<void> getCashflow();
    platform::Task<void> getBrands(std::optional<std::int64_t> page);

    // The records that have a name (an empty one counts), order kept: what the brand views draw.
    static std::vector<BrandSpend> namedBrands(const std::vector<BrandSpend>& records);

protected:
    void started() override;

private:
    std::shared_ptr<BrandTrendViewModel> sharedSelf() {
        return std::static_pointer_cast<BrandTrendViewModel>(shared_from_this());
    }
};

}  // namespace vesk
