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

    // The cash flow's read: an answer may hold none; a failure keeps the record of the last load that answered.
    ReadLoad<std::optional<Cashflow>> cashflow{this};

    // One load for the period current when it is called (on the main thread). After selectDates, await this to load
    // the new period. When loads overlap, only the newest one moves `cashflow`.
    platform::Task<void> getCashflow();

protected:
    void started() override;

};

}  // namespace vesk
