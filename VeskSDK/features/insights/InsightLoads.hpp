#pragma once
// What the trend view models share: the query piece of a category filter, and the
// cash-flow load narrowed to categories.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VeskSDK/viewmodel/Read.hpp"
#include "VeskSDK/viewmodel/VeskViewModel.hpp"
#include "VeskSDK/model/Cashflow.hpp"

namespace vesk {

// "&category_id=<id>" per id, in order, each id percent-encoded; empty for no ids.
std::string categoryIdsPiece(const std::vector<std::string>& categoryIds);

// The filter icon's badge: the number of applied category ids, none for zero.
std::optional<std::string> filterBadge(const std::vector<std::string>& appliedCategoryIds);

// A trends screen's reload: the chosen period stored first when there is one (an open end takes the start), then
// both figures loaded again. Started from the main thread, not awaited by the screen.
template <class TrendViewModel>
platform::Task<void> reloadTrends(std::shared_ptr<TrendViewModel> viewModel, std::optional<Period> dates) {
    co_await platform::onMain();
    if (dates) viewModel->selectDates(*dates);
    co_await viewModel->getData();
}

// GET "/cashflow?" with the owner's period and `categoryFilter` into the `cashflow` read, whose newest load alone
// moves it: the answer's record (none for an answer without one), or the failure. Starts on the main thread.
platform::Task<void> loadFilteredCashflow(std::shared_ptr<VeskViewModel> owner, ReadLoad<std::optional<Cashflow>>* cashflow,
                                          std::vector<std::string> categoryFilter);

}  // namespace vesk
