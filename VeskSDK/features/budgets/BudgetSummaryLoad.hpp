#pragma once
// The one load of a period's budget summary that the summary card's and the category list's view models share:
// "/budget?" with the view model's period, into the view model's `budgetSummary` read, whose newest load alone moves
// it: an answer overtaken by a later load changes nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "VeskSDK/model/BudgetSummary.hpp"
#include "VeskSDK/model/VeskResponse.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/runtime/MainQueue.hpp"
#include "platform/runtime/Task.hpp"

namespace vesk {

// `ViewModel` is a VeskViewModel with a `ReadLoad<std::optional<BudgetSummary>> budgetSummary`.
template <class ViewModel>
platform::Task<void> loadBudgetSummary(std::shared_ptr<ViewModel> self) {
    const std::string period = self->getPeriodParams(self->getDates(), "start_date", "end_date");
    return self->loadRead("/budget?" + period, &self->budgetSummary);
}

}  // namespace vesk
