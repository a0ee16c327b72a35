#include "VeskSDK/features/savings/AllocateSavingsViewModel.hpp"

#include <cmath>

#include "VeskSDK/core/VeskError.hpp"
#include "platform/runtime/MainQueue.hpp"

namespace vesk {
namespace {

platform::Task<void> runGoalData(std::shared_ptr<AllocateSavingsViewModel> viewModel) {
    co_await viewModel->getGoalData();
}

}  // namespace

AllocateSavingsViewModel::AllocateSavingsViewModel(VeskAuthCredentials credentials, std::optional<Period> dateFilter)
    : GoalDataLoader(std::move(credentials), std::move(dateFilter), false, false) {}

std::shared_ptr<AllocateSavingsViewModel> AllocateSavingsViewModel::make(VeskAuthCredentials credentials,
                                                                         std::optional<Period> dateFilter) {
    return makeViewModel<AllocateSavingsViewModel>(std::move(credentials), std::move(dateFilter));
}

void AllocateSavingsViewModel::started() { runGoalData(sharedSelf()).detach(); }

platform::Task<void> AllocateSavingsViewModel::getGoals(bool next) {
    auto self = sharedSelf();
    co_await platform::onMain();
    // A next page while the first page of the list is still owed asks for that first page again.
    std::optional<PagedLoad::Request> request = next ? paging_.next() : paging_.restart();
    if (!request) co_return;
    const std::int64_t requested = request->page;
    auto& main = platform::MainQueue::shared();
    main.post([self, requested] {
        if (requested == 1)
            self->loading = true;
        else
            self->loadingMore = true;
    });
    const std::string path =
        "/goal?" + periodPiece() + "&status=in_progress" + "&page=" + std::to_string(requested);
    std::optional<VeskResponse<std::vector<Goal>>> response =
        co_await makeRequest<std::vector<Goal>>(path, platform::Json::object(), "GET", false);
    co_await platform::onMain();
    if (!paging_.isCurrent(*request)) {
        // A later first page owns the list and its flag; this answer belongs to the list it replaced.
        main.post([self] { self->loadingMore = false; });
        co_return;
    }
    if (response) {
        paging_.arrived(*request, response->next.has_value());
        page = requested;
        main.post([self, requested, response = std::move(*response)]() mutable {
            self->hasMorePages = response.next.has_value();
            if (response.count) self->totalGoalCount = response.count;
            std::vector<Goal> rows = response.data ? std::move(*response.data) : std::vector<Goal>{};
            if (requested == 1) {
                self->goals = std::move(rows);
                self->firstPageFailed = false;
            } else {
                self->goals.mutate([&rows](std::vector<Goal>& list) {
                    list.insert(list.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
                });
            }
        });
    } else {
        // The counter stays, so the same page is asked for next. A failed first page ends the old list: its rows
        // (from before a reload) would stand as this load's answer.
        paging_.failed(*request);
        if (requested == 1) {
            main.post([self] {
                self->goals = std::vector<Goal>{};
                self->hasMorePages = false;
                self->firstPageFailed = true;
            });
        }
    }
    main.post([self] {
        self->loading = false;
        self->loadingMore = false;
    });
}

platform::Task<bool> AllocateSavingsViewModel::allocate(platform::Json body) {
    std::optional<VeskResponse<std::vector<Goal>>> response =
        co_await makeWrite<std::vector<Goal>>("/goal/funds/allocate", std::move(body), "POST");
    co_return response && response->data.has_value();
}

platform::Task<bool> AllocateSavingsViewModel::addSavingsToGoalEqually() {
    auto self = sharedSelf();
    auto& main = platform::MainQueue::shared();
    main.post([self] { self->loading = true; });
    platform::Json body = platform::Json::object();
    body["source"] = "savings";
    body["method"] = "even";
    const bool allocated = co_await allocate(std::move(body));
    main.post([self] { self->loading = false; });
    co_return allocated;
}

platform::Task<bool> AllocateSavingsViewModel::addSavingsToGoalByPercentage(std::map<std::int64_t, double> data) {
    auto self = sharedSelf();
    auto& main = platform::MainQueue::shared();
    platform::Json rows = platform::Json::array();
    for (const auto& [id, share] : data) {
        if (!std::isfinite(share)) {
            reportDataValidationError();
            co_return false;
        }
        platform::Json row = platform::Json::object();
        row["id"] = id;
        row["perc"] = share;
        rows.push_back(std::move(row));
    }
    main.post([self] { self->loading = true; });
    platform::Json body = platform::Json::object();
    body["source"] = "savings";
    body["method"] = "perc";
    body["goals"] = std::move(rows);
    const bool allocated = co_await allocate(std::move(body));
    co_await getGoals(false);
    main.post([self] { self->loading = false; });
    co_return allocated;
}

}  // namespace vesk
