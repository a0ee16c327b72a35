#pragma once
// The period's spending per category for the category spend chart: the whole answer of "/category/spend" and
// its rows by category id. Each instance loads once, from its creation; a new period is a new instance (the
// chart keeps one per period, see CategorySpendChartImpl).
//
// Created with CategorySpendChartViewModel::make. The load runs on the worker pool and writes
// `loadingCategorySpend`, the record and its table in blocks queued on the main queue, in that order.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "VeskSDK/viewmodel/VeskViewModel.hpp"
#include "VeskSDK/model/AllCategorySpend.hpp"

namespace vesk {

class CategorySpendChartViewModel : public VeskViewModel {
public:
    CategorySpendChartViewModel(VeskAuthCredentials credentials, std::optional<Period> dateFilter);

    static std::shared_ptr<CategorySpendChartViewModel> make(VeskAuthCredentials credentials,
                                                             std::optional<Period> dateFilter);

    // Published state (main thread)
    platform::Published<std::optional<AllCategorySpend>> spendPerCategory{this, std::nullopt};
    // Every row of the answer by its category id; a later row with the same id replaces an earlier one.
    platform::Published<std::map<std::string, CategorySpend>> categorySpendMap{this, {}};
    platform::Published<bool> loadingCategorySpend{this, false};
    // The load brought no answer (refused, undecodable, unanswered), which is not a period without spending.
    platform::Published<bool> categorySpendLoadFailed{this, false};

    platform::Task<void> getBudgetData();
    // A failed answer or one without data leaves the record and the table as they were.
    platform::Task<void> getCategorySpend();

protected:
    void started() override;
};

}  // namespace vesk
