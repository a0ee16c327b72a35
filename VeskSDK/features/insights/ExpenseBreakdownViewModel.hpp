#pragma once
// The period's spending per category for the expense breakdown list, largest spending first, optionally without
// the leading categories that the category spend chart already shows by name.
//
// Created with ExpenseBreakdownViewModel::make, which starts the first load at once. Loads run on the worker pool;
// only the newest load of the rows moves their read.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "VeskSDK/viewmodel/VeskViewModel.hpp"
#include "VeskSDK/features/insights/InsightLoads.hpp"
#include "VeskSDK/model/AllCategorySpend.hpp"

namespace vesk {

class ExpenseBreakdownViewModel : public VeskViewModel {
public:
    ExpenseBreakdownViewModel(VeskAuthCredentials credentials, std::optional<Period> dateFilter,
                              std::int64_t noOfCategoriesToSkip);

    static std::shared_ptr<ExpenseBreakdownViewModel> make(VeskAuthCredentials credentials,
                                                           std::optional<Period> dateFilter,
                                                           std::int64_t noOfCategoriesToSkip);

    // The rows of the last answer: by absolute amount, larger first (ties in the back end's order), less the skipped.
    ReadLoad<std::vector<CategorySpend>> categorySpend{this};
    // Leading categories left out while fewer than all of them; read when an answer is published (main thread).
    std::int64_t noOfCategoriesToSkip = 0;

    // One load of the current period (main thread); an answer without rows is the empty list, a failure keeps what
    // was shown.
    platform::Task<void> getCategorySpend();

    // The answer's rows ordered and cut as published.
    static std::vector<CategorySpend> ordered(std::vector<CategorySpend> rows, std::int64_t skip);

protected:
    void started() override;
};

}  // namespace vesk
