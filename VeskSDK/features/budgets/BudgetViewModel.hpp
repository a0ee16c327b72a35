#pragma once
// The budget overview's view model: it holds the selected period and nothing else. The summary card and the
// category list load their own figures for the period the overview hands them.
#include <memory>

#include "VeskSDK/viewmodel/VeskViewModel.hpp"

namespace vesk {

class BudgetViewModel : public VeskViewModel {
public:
    explicit BudgetViewModel(VeskAuthCredentials credentials)
        : VeskViewModel(std::move(credentials), std::nullopt, false, false) {}

    static std::shared_ptr<BudgetViewModel> make(VeskAuthCredentials credentials) {
        return makeViewModel<BudgetViewModel>(std::move(credentials));
    }
};

}  // namespace vesk
