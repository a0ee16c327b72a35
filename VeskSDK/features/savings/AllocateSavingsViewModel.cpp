#include "VeskSDK/features/savings/AllocateSavingsViewModel.hpp"

#include <algorithm>
#include <cmath>

#include "VeskSDK/core/Money.hpp"
#include "VeskSDK/core/VeskError.hpp"
#include "VeskSDK/viewmodel/ReadBack.hpp"
#include "platform/runtime/MainQueue.hpp"

namespace vesk {
namespace {

platform::Task<void> runGoalData(std::shared_ptr<AllocateSavingsViewModel> viewModel) {
    co_await viewModel->getGoalData();
}

// After a lost answer, or a yes the kit cannot read: the allocation is recognised by the amounts it sent. It went
// through when every goal that was to receive money holds its part more than it did when the allocation was sent (to
// the cent the back end rounds each part to); it did not when every one of them holds less than that (money added to
// a goal meanwhile is not this allocation). Anything else (some raised by their parts, some by more) is unknown.
// Holds no view model: the allocation may be settled after its sheet has gone.
platform::Task<std::optional<bool>> goalsReceivedSavings(VeskAuthCredentials credentials,
                                                         std::map<std::int64_t, AllocationPart> recipients) {
    const Money cent = Money::of(0.01);
    std::size_t received = 0;
    std::size_t shortOfIt = 0;
    for (const auto& [id, part] : recipients) {
        const std::optional<std::optional<Goal>> goal =
            co_await ReadBack::record<Goal>(credentials, "/goal/" + std::to_string(id));
        if (!goal) co_return std::nullopt;
        const Money gain = *goal ? Money::of((*goal)->savedAmount.value_or(0)) - part.before : Money();
        if (gain + cent < part.amount) {
            ++shortOfIt;
        } else if (gain <= part.amount + cent) {
            ++received;
        }
    }
    if (received == recipients.size() && received > 0) co_return true;
    if (shortOfIt == recipients.size()) co_return false;
    co_return std::nullopt;
}

// What each shown goal that `share` gives a part of `savings` holds now, and its part: the share of the savings,
// capped at what the goal still needs. Goals that are to receive nothing are left out.
template <class Share>
std::map<std::int64_t, AllocationPart> partsOf(const std::vector<Goal>& goals, Money savings, Share share) {
    std::map<std::int64_t, AllocationPart> parts;
    for (const Goal& goal : goals) {
        if (!goal.id) continue;
        const Money before = Money::of(goal.savedAmount.value_or(0));
        const Money need = Money::of(goal.totalAmount.value_or(0)) - before;
        const Money amount = std::min(need, Money::of(savings.value() * share(*goal.id)));
        if (amount > Money()) parts[*goal.id] = AllocationPart{before, amount};
    }
    return parts;
}

}  // namespace

AllocateSavingsViewModel::AllocateSavingsViewModel(VeskAuthCredentials credentials, std::optional<Period> dateFilter)
    : GoalDataLoader(std::move(credentials), std::move(dateFilter), false, false) {}

std::shared_ptr<AllocateSavingsViewModel> AllocateSavingsViewModel::make(VeskAuthCredentials credentials,
                                                                         std::optional<Period> dateFilter) {
    return makeViewModel<AllocateSavingsViewModel>(std::move(credentials), std::move(dateFilter));
}

void AllocateSavingsViewModel::started() { runGoalData(sharedSelf()).detach(); }

Money AllocateSavingsViewModel::savingsToAllocate() const {
    const std::optional<Savings>* answer = savings->answer();
    if (!answer || !*answer || !(**answer).values || !(**answer).values->savings) return Money();
    return Money::of(*(**answer).values->savings);
}

platform::Task<void> AllocateSavingsViewModel::getGoals(bool next) {
    return loadGoalPage(next, "&status=in_progress", "");
}

platform::Task<Written<std::vector<Goal>>> AllocateSavingsViewModel::allocate(platform::Json body,
                                                              std::map<std::int64_t, AllocationPart> recipients) {
    auto self = sharedSelf();
    WriteCheck check = [customer = credentials(), recipients] { return goalsReceivedSavings(customer, recipients); };
    Written<std::vector<Goal>> written =
        co_await makeWrite<std::vector<Goal>>("/goal/funds/allocate", std::move(body), "POST", std::move(check));
    co_return written;
}

platform::Task<Written<std::vector<Goal>>> AllocateSavingsViewModel::addSavingsToGoalEqually() {
    auto self = sharedSelf();
    auto& main = platform::MainQueue::shared();
    co_await platform::onMain();
    // Shared over every goal in progress: the back end's count, else the goals listed (never one goal taking the
    // whole savings each, which would be more than there is).
    const auto listed =
        std::size_t(std::ranges::count_if(goals.rows(), [](const Goal& goal) { return goal.id.has_value(); }));
    const double count = totalGoalCount->has_value() ? double(std::max<std::int64_t>(1, **totalGoalCount))
                                                     : double(std::max<std::size_t>(1, listed));
    std::map<std::int64_t, AllocationPart> recipients =
        partsOf(goals.rows(), savingsToAllocate(), [count](std::int64_t) { return 1.0 / count; });
    main.post([self] { self->loading = true; });
    platform::Json body = platform::Json::object();
    body["source"] = "savings";
    body["method"] = "even";
    Written<std::vector<Goal>> written = co_await allocate(std::move(body), std::move(recipients));
    main.post([self] { self->loading = false; });
    co_return written;
}

platform::Task<Written<std::vector<Goal>>> AllocateSavingsViewModel::addSavingsToGoalByPercentage(
    std::map<std::int64_t, double> data) {
    auto self = sharedSelf();
    auto& main = platform::MainQueue::shared();
    co_await platform::onMain();
    std::map<std::int64_t, AllocationPart> recipients =
        partsOf(goals.rows(), savingsToAllocate(), [&data](std::int64_t id) {
            const auto share = data.find(id);
            return share != data.end() && std::isfinite(share->second) ? share->second : 0.0;
        });
    platform::Json rows = platform::Json::array();
    for (const auto& [id, share] : data) {
        if (!std::isfinite(share)) {
            reportDataValidationError();
            co_return Written<std::vector<Goal>>{};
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
    Written<std::vector<Goal>> written = co_await allocate(std::move(body), std::move(recipients));
    co_await getGoals(false);
    main.post([self] { self->loading = false; });
    co_return written;
}

}  // namespace vesk
