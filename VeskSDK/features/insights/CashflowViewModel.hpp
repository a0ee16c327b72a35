#pragma once
// The cash-flow figures of one period, loaded from "/cashflow": one record, one request, no paging and no
// category or tag lookups. Created with CashflowViewModel::make, which starts the first load at once.
#include <memory>
#include <optional>

#include "VeskSDK/features/insights/InsightLoads.hpp"
#include "VeskSDK/viewmodel/VeskViewModel.hpp"
#include "VeskSDK/model/Cashflow.hpp"

namespace vesk {

class CashflowViewModel : public VeskViewModel {
public:
    CashflowViewModel(VeskAuthCredentials credentials, std::optional<Period> dateFilter);

    static std::shared_ptr<CashflowViewModel> make(VeskAuthCredentials credentials, std::optional<Period> dateFilter);

    // The record of the last answer; absent before it and after an answer without one (main thread).
    platform::Published<std::optional<Cashflow>> cashflow{this, std::nullopt};
    // The newest load brought no answer (refused, undecodable, unanswered), which is not a period without figures:
    // `cashflow` then keeps the record of the last load that answered.
    platform::Published<bool> cashflowLoadFailed{this, false};

    // One load for the period current when it is called (on the main thread): `loading` on, the record
    // replaced, `loading` off, each written on the main queue in that order. After selectDates, await this to
    // load the new period. When loads overlap, only the newest one publishes and lowers `loading`.
    platform::Task<void> getCashflow();

protected:
    void started() override;

private:
    NewestLoad loads_;  // counted on the main thread, where every load starts
};

}  // namespace vesk
