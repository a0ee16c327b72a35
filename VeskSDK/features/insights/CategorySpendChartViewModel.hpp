#pragma once
// The period's spending per category for the category spend chart: the whole answer of "/category/spend" and
// its rows by category id. Each instance loads once, from its creation; a new period is a new instance (the
// chart keeps one per period, see CategorySpendChartImpl).
//
// Created with CategorySpendChartViewModel::make. The load runs on the worker pool and moves the read on the main
// queue.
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

    // The read (main thread): an answer without data holds no record, a failure keeps what was shown.
    ReadLoad<std::optional<AllCategorySpend>> spendPerCategory{this};
    // The record shown, if any.
    std::optional<AllCategorySpend> shownSpend() const { return shownRecord(*spendPerCategory); }
    // The row shown for a category id; a later row with the same id stands for it.
    std::optional<CategorySpend> spendOf(const std::string& categoryID) const;

    platform::Task<void> getBudgetData();
    platform::Task<void> getCategorySpend();

protected:
    void started() override;
};

}  // namespace vesk
