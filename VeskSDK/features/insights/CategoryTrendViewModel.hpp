#pragma once
// The category trends of one period: the period's cash flow and the spend per category, both narrowed to an
// optional list of category ids, loaded together. It also has the base look up the customer's categories, which
// the category trends' filter sheet lists.
//
// Created with CategoryTrendViewModel::make, which starts the first load at once. A screen writes
// `categoryFilter` or calls selectDates on the main thread, then awaits getData(). Loads may overlap: each is
// sent, only the newest of each kind moves its read (`cashflow`, `categorySpend`).
//
//   auto model = CategoryTrendViewModel::make(credentials, march, {"12", "7"});
//   // GET /cashflow?start_date=2024-3-1&end_date=2024-3-31&category_id=12&category_id=7
//   // GET /category/spend?start_date=2024-3-1&end_date=2024-3-31&category_id=12&category_id=7&is_spend=true
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VeskSDK/viewmodel/VeskViewModel.hpp"
#include "VeskSDK/features/insights/InsightLoads.hpp"
#include "VeskSDK/model/Cashflow.hpp"
#include "VeskSDK/model/CategorySpend.hpp"

namespace vesk {

class CategoryTrendViewModel : public VeskViewModel {
public:
    CategoryTrendViewModel(VeskAuthCredentials credentials, std::optional<Period> dateFilter,
                           std::vector<std::string> categoryFilter);

    static std::shared_ptr<CategoryTrendViewModel> make(VeskAuthCredentials credentials,
                                                        std::optional<Period> dateFilter,
                                                        std::vector<std::string> categoryFilter);

    // Published (main thread); the screen writes `categoryFilter`.
    // The cash flow's read: an answer may hold none.
    ReadLoad<std::optional<Cashflow>> cashflow{this};
    // By absolute amount, largest first; equal amounts keep the back end's order; zero amounts kept.
    ReadLoad<std::vector<CategorySpend>> categorySpend{this};
    platform::Published<std::vector<std::string>> categoryFilter{this, {}};

    // Loads (never fail towards the caller): both at once; each alone.
    platform::Task<void> getData();
    platform::Task<void> getCashflow();
    platform::Task<void> getCategorySpend();

    static std::vector<CategorySpend> sortedByMagnitude(std::vector<CategorySpend> records);
    // The records with spending (a value that is not a number counts as none), order kept: what the views draw.
    static std::vector<CategorySpend> withSpending(const std::vector<CategorySpend>& records);

protected:
    void started() override;

private:
    std::shared_ptr<CategoryTrendViewModel> sharedSelf() {
        return std::static_pointer_cast<CategoryTrendViewModel>(shared_from_this());
    }
};

}  // namespace vesk
