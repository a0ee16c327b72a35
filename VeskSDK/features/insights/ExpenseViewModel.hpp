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

    // The period's spending transactions: an answer without data has none, a failed load keeps what was shown. The
    // screen puts a transaction edited in its preview back into its row (`transactions.edit`).
    ReadLoad<std::vector<VeskTransaction>> transactions{this};

    // Starts a load of the current period and returns at once.
    void triggerRefresh();
    platform::Task<void> getTransactions();

protected:
    void started() override;
};

}  // namespace vesk
