#pragma once
// The period's spending transactions of the expense screen: the first page of "/transaction" with
// "is_spend=true", in the back end's order.
//
// Created with ExpenseViewModel::make, which starts the first load at once; the screen reloads with
// triggerRefresh() after selectDates. Loads run on the worker pool and write `loading` and `transactions` in
// blocks queued on the main queue; when loads overlap only the newest publishes and lowers `loading`.
#include <memory>
#include <optional>
#include <vector>

#include "VeskSDK/viewmodel/VeskViewModel.hpp"
#include "VeskSDK/features/insights/InsightLoads.hpp"
#include "VeskSDK/model/VeskTransaction.hpp"

namespace vesk {

class ExpenseViewModel : public VeskViewModel {
public:
    ExpenseViewModel(VeskAuthCredentials credentials, std::optional<Period> dateFilter);

    static std::shared_ptr<ExpenseViewModel> make(VeskAuthCredentials credentials, std::optional<Period> dateFilter);

    // Replaced whole by an answer with data; a failed load or one without data leaves it as it was. The screen
    // replaces single rows after an edit.
    platform::Published<std::vector<VeskTransaction>> transactions{this, {}};

    // Starts a load of the current period and returns at once.
    void triggerRefresh();
    platform::Task<void> getTransactions();

protected:
    void started() override;

private:
    NewestLoad loads_;  // counted on the main thread, where every load starts
};

}  // namespace vesk
