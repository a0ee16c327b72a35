#pragma once
// The state and back-end traffic of the savings overview: two reads of the chosen period, the customer's plan with
// its figures and the period's rounded-up transactions.
//
// Created with SavingsViewModel::make, which starts the first load of both. Only the newest load of each read moves
// it: when a reload for another period overtakes a running one, the older answer is dropped.
#include <memory>
#include <optional>
#include <vector>

#include "VeskSDK/model/Savings.hpp"
#include "VeskSDK/model/VeskTransaction.hpp"
#include "VeskSDK/viewmodel/Read.hpp"
#include "VeskSDK/viewmodel/VeskViewModel.hpp"

namespace vesk {

class SavingsViewModel : public VeskViewModel {
public:
    explicit SavingsViewModel(VeskAuthCredentials credentials);
    static std::shared_ptr<SavingsViewModel> make(VeskAuthCredentials credentials);

    // Main thread. The plan read's answer holds no plan for a customer without one; the transactions' answer always
    // holds a list, and one without failed (the host hears of it once). A failed load keeps what was shown. The
    // screen puts a transaction edited in its preview back into its row (`transactions.edit`).
    ReadLoad<std::optional<Savings>> savings{this};
    ReadLoad<std::vector<VeskTransaction>> transactions{this};

    // Loads (never fail towards the caller)
    // Both loads together; returns when both are done.
    platform::Task<void> getSavingsData();
    platform::Task<void> getSavings();
    platform::Task<void> getTransactions();

protected:
    void started() override;

private:
    std::shared_ptr<SavingsViewModel> sharedSelf() {
        return std::static_pointer_cast<SavingsViewModel>(shared_from_this());
    }
};

}  // namespace vesk
