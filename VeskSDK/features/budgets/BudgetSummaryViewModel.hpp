#pragma once
// The budget of one period against what was spent, loaded from "/budget" for the budget summary card.
// Created with BudgetSummaryViewModel::make, which starts the first load; `reload` loads again for a later period
// or after the monthly budget changed. Loads run on the worker pool and write published state on the main queue,
// `loading` on, the summary, `loading` off, in that order; the answer of a load overtaken by a later one is dropped.
#include <cstdint>
#include <memory>
#include <optional>

#include "VeskSDK/viewmodel/NewestLoad.hpp"
#include "VeskSDK/viewmodel/VeskViewModel.hpp"
#include "VeskSDK/model/BudgetSummary.hpp"

namespace vesk {

class BudgetSummaryViewModel : public VeskViewModel {
public:
    BudgetSummaryViewModel(VeskAuthCredentials credentials, std::optional<Period> dateFilter);

    static std::shared_ptr<BudgetSummaryViewModel> make(VeskAuthCredentials credentials,
                                                        std::optional<Period> dateFilter);

    // The summary of the last answer; absent before it and after an answer without one (main thread).
    platform::Published<std::optional<BudgetSummary>> budgetSummary{this, std::nullopt};

    // One load for the current period.
    platform::Task<void> getBudgetSummary();
    // Takes `dateFilter` as the period (when given) and loads it (main thread).
    platform::Task<void> reload(std::optional<Period> dateFilter);

protected:
    void started() override;

private:
    NewestLoad loads_;
};

}  // namespace vesk
