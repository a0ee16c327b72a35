#pragma once
// The one load of a period's budget summary that the summary card's and the category list's view models share:
// "/budget?" with the view model's period, `loading` on, the summary, `loading` off, queued on the main queue in
// that order. The loads are counted in `loads` on the main thread; an answer overtaken by a later load changes
// nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "VeskSDK/model/BudgetSummary.hpp"
#include "VeskSDK/model/VeskResponse.hpp"
#include "VeskSDK/viewmodel/NewestLoad.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/runtime/MainQueue.hpp"
#include "platform/runtime/Task.hpp"

namespace vesk {

// `ViewModel` is a VeskViewModel with a published `budgetSummary`; `loads` lives in it.
template <class ViewModel>
platform::Task<void> loadBudgetSummary(std::shared_ptr<ViewModel> self, NewestLoad* loads) {
    co_await platform::onMain();
    const std::string period = self->getPeriodParams(self->getDates(), "start_date", "end_date");
    const std::uint64_t load = loads->begin();
    auto& main = platform::MainQueue::shared();
    // Raised before the hop, in the order the loads are asked for: a load still waiting for a worker
    // cannot raise it again after a newer one has lowered it.
    main.post([self] { self->loading = true; });
    co_await platform::onWorker();
    std::optional<VeskResponse<BudgetSummary>> response =
        co_await self->template makeRequest<BudgetSummary>("/budget?" + period, platform::Json::object(), "GET", false);
    // A later load owns the summary and the flag now; this answer would only undo it. A failed load keeps the
    // summary shown.
    main.post([self, loads, load, response = std::move(response)] {
        if (!loads->isNewest(load)) return;
        if (response) self->budgetSummary = response->data;
        self->loading = false;
    });
}

}  // namespace vesk
