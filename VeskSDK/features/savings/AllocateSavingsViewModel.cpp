#include "VeskSDK/features/savings/AllocateSavingsViewModel.hpp"

#include <algorithm>
#include <cmath>

#include "VeskSDK/core/Money.hpp"
#include "VeskSDK/core/VeskError.hpp"
#include "VeskSDK/features/goals/GoalTransfers.hpp"
#include "VeskSDK/viewmodel/ReadBack.hpp"
#include "platform/runtime/MainQueue.hpp"

namespace vesk {
namespace {

platform::Task<void> runGoalData(std::shared_ptr<AllocateSavingsViewModel> viewModel) {
    co_await viewModel->getGoalData();
}

// After a lost answer, or a yes the kit cannot read: the allocation is recognised by the transfers it leaves. It went
// through when every goal that was to receive money holds a transfer of its part (to the cent the back end rounds each
// part to) that it did not hold when the allocation was sent; it did not when none of them holds any transfer it did
// not hold then. Anything else (some goals with their part and some without, money that reached a goal by another
// road, a goal gone) cannot be told. Holds no view model: the allocation may be settled after its sheet has gone.
platform::Task<std::optional<bool>> goalsReceivedSavings(VeskAuthCredentials credentials,
                                                         std::map<std::int64_t, AllocationPart> recipients) {
    if (recipients.empty()) co_return std::nullopt;
    const Money cent = Money::of(0.01);
    std::size_t received = 0;
    std::size_t untouched = 0;
    for (const auto& [id, part] : recipients) {
        const std::optional<std::optional<Goal>> goal =
            co_await ReadBack::record<Goal>(credentials, "/goal/" + std::to_string(id));
        if (!goal) co_return std::nullopt;
        if (!*goal) continue;
        const std::vector<Transfer> added = newTransfers(part.before, (*goal)->transfers);
        const bool itsPart = std::ranges::any_of(added, [cent, expected = part.amount](const Transfer& transfer) {
            const Money amount = Money::of(transfer.amount.value_or(0));
            return amount + cent >= expected && amount <= expected + cent;
        });
        if (itsPart) {
            ++received;
        } else if (added.empty()) {
            ++untouched;
        }
    }
    if (received == recipients.size()) co_return true;
    if (untouched == recipients.size()) co_return false;
    co_return std::nullopt;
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
                                                                              std::map<std::int64_t, double> shares) {
    auto self = sharedSelf();
    co_await platform::onMain();
    const Money savings = savingsToAllocate();
    // Each goal that is to receive money, read for the allocation now on the write's own road (not as this sheet shows
    // it): its part is its share of the savings, capped at what it still needs, and its new transfers are told
    // against the ones it holds now. Nothing is sent when one of them cannot be read.
    std::map<std::int64_t, AllocationPart> recipients;
    for (const auto& [id, share] : shares) {
        platform::Task<std::optional<std::optional<Goal>>> reading =
            ReadBack::record<Goal>(credentials(), "/goal/" + std::to_string(id));
        const std::optional<std::optional<Goal>> read = co_await std::move(reading);
        if (!read) co_return Written<std::vector<Goal>>{};
        if (!*read) continue;
        const Goal& goal = **read;
        const Money need = Money::of(goal.totalAmount.value_or(0)) - Money::of(goal.savedAmount.value_or(0));
        const Money amount = std::min(need, Money::of(savings.value() * share));
        if (amount > Money()) recipients[id] = AllocationPart{goal.transfers, amount};
    }
    WriteCheck check = [customer = credentials(), recipients] { return goalsReceivedSavings(customer, recipients); };
    platform::Task<Written<std::vector<Goal>>> sending =
        makeWrite<std::vector<Goal>>("/goal/funds/allocate", std::move(body), "POST", std::move(check));
    Written<std::vector<Goal>> written = co_await std::move(sending);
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
    std::map<std::int64_t, double> shares;
    for (const Goal& goal : goals.rows())
        if (goal.id) shares[*goal.id] = 1.0 / count;
    main.post([self] { self->loading = true; });
    platform::Json body = platform::Json::object();
    body["source"] = "savings";
    body["method"] = "even";
    Written<std::vector<Goal>> written = co_await allocate(std::move(body), std::move(shares));
    main.post([self] { self->loading = false; });
    co_return written;
}

platform::Task<Written<std::vector<Goal>>> AllocateSavingsViewModel::addSavingsToGoalByPercentage(
    std::map<std::int64_t, double> data) {
    auto self = sharedSelf();
    auto& main = platform::MainQueue::shared();
    co_await platform::onMain();
    // The goals shown that the shares give money to.
    std::map<std::int64_t, double> shares;
    for (const Goal& goal : goals.rows()) {
        const auto share = goal.id ? data.find(*goal.id) : data.end();
        if (share != data.end() && std::isfinite(share->second) && share->second > 0) shares[*goal.id] = share->second;
    }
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
    Written<std::vector<Goal>> written = co_await allocate(std::move(body), std::move(shares));
    co_await getGoals(false);
    main.post([self] { self->loading = false; });
    co_return written;
}

}  // namespace vesk
