#pragma once
// The budget of one period against what was spent, loaded from "/budget" for the budget summary card.
// Created with BudgetSummaryViewModel::make, which starts the first load; `reload` loads again for a later period
// or after the monthly budget changed. Loads run on the worker pool and move the summary's read on the main queue;
// the answer of a load overtaken by a later one is dropped.
#include <cstdint>
#include <memory>
#include <optional>

#include "VeskSDK/viewmodel/Read.hpp"
#include "VeskSDK/viewmodel/VeskViewModel.hpp"
#include "VeskSDK/model/BudgetSummary.hpp"

namespace vesk {

class BudgetSummaryViewModel : public VeskViewModel {
public:
    BudgetSummaryViewModel(VeskAuthCredentials credentials, std::optional<Period> dateFilter);

    static std::shared_ptr<BudgetSummaryViewModel> make(VeskAuthCredentials credentials,
                                                        std::optional<Period> dateFilter);

    // The summary's read: an answer may hold none (main thread).
    ReadLoad<std::optional<BudgetSummary>> budgetSummary{this};

    // One load for the current period.
    platform::Task<void> getBudgetSummary();
    // Takes `dateFilter` as the period (when given) and loads it (main thread).
    platform::Task<void> reload(std::optional<Period> dateFilter);

protected:
    void started() override;
};

}  // namespace vesk
