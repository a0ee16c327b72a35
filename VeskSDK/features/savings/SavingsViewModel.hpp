#pragma once
// The state and back-end traffic of the savings overview: the customer's plan with the figures of the period, and
// the period's rounded-up transactions, each with its own loading flag.
//
// Created with SavingsViewModel::make, which starts the first load of both. Each load raises its flag, applies its
// answer and lowers its flag in blocks queued on the main queue, in that order. When a reload for another period
// overtakes a running one, only the newest load's answer is applied.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "VeskSDK/viewmodel/NewestLoad.hpp"
#include "VeskSDK/viewmodel/VeskViewModel.hpp"
#include "VeskSDK/model/Savings.hpp"
#include "VeskSDK/model/VeskTransaction.hpp"

namespace vesk {

class SavingsViewModel : public VeskViewModel {
public:
    explicit SavingsViewModel(VeskAuthCredentials credentials);
    static std::shared_ptr<SavingsViewModel> make(VeskAuthCredentials credentials);

    // Published (main thread); the screen writes single rows of `transactions`.
    platform::Published<std::optional<Savings>> savings{this, std::nullopt};
    platform::Published<std::vector<VeskTransaction>> transactions{this, {}};
    platform::Published<bool> loadingTransactions{this, false};
    platform::Published<bool> loadingSavings{this, false};
    // The last plan load failed (no answer, a refusal, an undecodable body), which is not the same as a customer
    // without a plan; `savings` then keeps the plan of the last load that answered.
    platform::Published<bool> savingsLoadFailed{this, false};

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
    // The loads of each kind (main thread): an answer overtaken by a later load of its kind is dropped.
    NewestLoad savingsLoads_;
    NewestLoad transactionsLoads_;
};

}  // namespace vesk
