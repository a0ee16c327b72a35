#include "VeskSDK/features/goal_editor/GoalSummaryViewModel.hpp"

#include <algorithm>
#include <set>

#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/features/goal_editor/CustomerSetFields.hpp"
#include "VeskSDK/features/goal_editor/GoalEditorLoads.hpp"
#include "VeskSDK/viewmodel/ReadBack.hpp"
#include "VeskSDK/viewmodel/WriteRecord.hpp"
#include "platform/foundation/Unicode.hpp"

namespace vesk {
namespace {

platform::Task<void> runAccounts(std::shared_ptr<GoalSummaryViewModel> viewModel) {
    co_await viewModel->getAccounts();
}

// The ids of the goals in progress that hold `identity`, every page read; nothing when a read failed, or when more
// pages follow than are read (a list cut short proves no goal absent).
platform::Task<std::optional<std::set<std::int64_t>>> goalsHolding(VeskAuthCredentials credentials,
                                                                  platform::Json identity) {
    std::set<std::int64_t> ids;
    constexpr int maxPages = 20;
    for (int page = 1; page <= maxPages; ++page) {
        const std::optional<VeskResponse<std::vector<Goal>>> response = co_await ReadBack::response<std::vector<Goal>>(
            credentials, "/goal?status=in_progress&page=" + std::to_string(page));
        if (!response) co_return std::nullopt;
        for (const Goal& goal : response->data.value_or(std::vector<Goal>{})) {
            try {
                if (goal.id && holdsWhatWasSent(platform::encodeJson(goal), identity)) ids.insert(*goal.id);
            } catch (...) {
            }
        }
        if (!response->next || !response->data || response->data->empty()) co_return ids;
    }
    co_return std::nullopt;
}

// After a lost answer: the goal was created when a goal in progress holds what the customer set and was not there
// before the creation was sent (`before`: those that held it then, read for the creation just before it was sent).
// Holds no view model: the creation may be settled after its flow has gone.
platform::Task<WriteVerdict> goalWasCreated(VeskAuthCredentials credentials, platform::Json identity,
                                            std::set<std::int64_t> before) {
    const std::optional<std::set<std::int64_t>> now = co_await goalsHolding(std::move(credentials), identity);
    if (!now) co_return WriteVerdict::cannotTell;
    co_return verdictOf(std::ranges::any_of(*now, [&](std::int64_t id) { return !before.contains(id); }));
}

}  // namespace

GoalSummaryViewModel::GoalSummaryViewModel(VeskAuthCredentials credentials, std::optional<Period> dateFilter)
    : VeskViewModel(std::move(credentials), std::move(dateFilter), false, false) {}

std::shared_ptr<GoalSummaryViewModel> GoalSummaryViewModel::make(VeskAuthCredentials credentials,
                                                                 std::optional<Period> dateFilter) {
    return makeViewModel<GoalSummaryViewModel>(std::move(credentials), std::move(dateFilter));
}

void GoalSummaryViewModel::started() {
    runAccounts(std::static_pointer_cast<GoalSummaryViewModel>(shared_from_this())).detach();
}

platform::Task<void> GoalSummaryViewModel::getAccounts() { return loadRead(accountsEndpoint, &accounts); }

platform::Json GoalSummaryViewModel::creationBody(const Goal& goal) {
    try {
        // As the creation sends it: the label without its blanks, writable as JSON.
        platform::Json body = platform::encodeJson(goal);
        if (goal.label) body["label"] = platform::unicode::trimmedName(*goal.label);
        platform::dumpJson(body);
        return body;
    } catch (...) {
        return nullptr;
    }
}

std::string GoalSummaryViewModel::createdMessage(const platform::Json& sent) {
    return trNamed("vesk_sdk_str_goal_x_was_created",
                   sent.is_object() ? sent.value("label", std::string()) : std::string());
}

platform::Task<Written<Goal>> GoalSummaryViewModel::createGoal(Goal data) {
    auto self = std::static_pointer_cast<GoalSummaryViewModel>(shared_from_this());
    auto& main = platform::MainQueue::shared();
    // Raised before the hop, in the order the loads are asked for: a load still waiting for a worker
    // cannot raise it again after a newer one has lowered it.
    main.post([self] { self->loading = true; });
    co_await platform::onWorker();
    Written<Goal> created;
    // A goal that cannot be encoded has been reported by toMap(); nothing is sent for it.
    if (std::optional<platform::Json> body = data.toMap()) {
        platform::Json identity = customerSetFields(*body);
        // The goals that already look like this one, read for the creation just before it is sent: an older goal of
        // the same name, total and plan is not this one. Without them the creation could never be told apart from
        // one of those: nothing is sent.
        platform::Task<std::optional<std::set<std::int64_t>>> earlier = goalsHolding(credentials(), identity);
        std::optional<std::set<std::int64_t>> before = co_await std::move(earlier);
        if (before) {
            WriteCheck check = [customer = credentials(), identity, before = std::move(*before)] {
                return goalWasCreated(customer, identity, before);
            };
            platform::Task<Written<Goal>> request =
                makeWrite<Goal>(std::string("/goal"), std::move(*body), std::string("POST"), std::move(check),
                                WriteKey::newGoal(customerSetFields(creationBody(data))));
            created = co_await std::move(request);
        }
    }
    main.post([self] { self->loading = false; });
    co_return created;
}

}  // namespace vesk
