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

platform::Task<std::optional<std::any>> keptGoalsHolding(VeskAuthCredentials credentials, platform::Json identity) {
    std::optional<std::set<std::int64_t>> ids = co_await goalsHolding(std::move(credentials), std::move(identity));
    if (!ids) co_return std::nullopt;
    co_return std::any(std::move(*ids));
}

// The read of the goals in progress holding `identity`, named by what it looks for.
RecordRead goalsHoldingRead(VeskAuthCredentials credentials, platform::Json identity) {
    std::string name = "/goal?status=in_progress holding " + platform::dumpJson(identity);
    return RecordRead{std::move(name), [credentials = std::move(credentials), identity = std::move(identity)] {
                          return keptGoalsHolding(credentials, identity);
                      }};
}

// The ids a `goalsHoldingRead` found; none when it failed.
const std::set<std::int64_t>* goalsHoldingFound(const RecordsRead& reads, const RecordRead& read) {
    return reads.find<std::set<std::int64_t>>(read.name);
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
    const platform::Json body = creationBody(data);
    return takeCall(WriteTap<Goal>{
        .write = WriteRecord::shared().write(credentials(), WriteKey::newGoal(customerSetFields(body))),
        .sent = body,
        .over = creationReads(data),
        .send = [self, data](SentOver over) { return self->createOver(data, std::move(over)); },
    });
}

std::vector<RecordRead> GoalSummaryViewModel::creationReads(const Goal& data) const {
    return {goalsHoldingRead(credentials(), customerSetFields(creationBody(data)))};
}

platform::Task<Written<Goal>> GoalSummaryViewModel::createOver(Goal data, SentOver over) {
    auto self = std::static_pointer_cast<GoalSummaryViewModel>(shared_from_this());
    // A goal that cannot be encoded has been reported by toMap(); nothing is sent for it.
    std::optional<platform::Json> body = data.toMap();
    if (!body) co_return Written<Goal>{};
    const platform::Json identity = customerSetFields(creationBody(data));
    const RecordRead read = goalsHoldingRead(credentials(), identity);
    // The goals that already looked like this one, read for the creation just before it is sent: an older goal of the
    // same name, total and plan is not this one. Without them the creation could never be told apart from one of
    // those: nothing is sent.
    const std::set<std::int64_t>* before = goalsHoldingFound(over.found, read);
    if (!before) co_return Written<Goal>{};
    auto& main = platform::MainQueue::shared();
    main.post([self] { self->loading = true; });
    // After a lost answer: the goal was created when a goal in progress holds what the customer set and was not there
    // before the creation was sent. Holds no view model: the creation may be settled after its flow has gone.
    WriteCheck check{.reads = {read}, .judge = [read, before = *before](const RecordsRead& reads) {
                         const std::set<std::int64_t>* now = goalsHoldingFound(reads, read);
                         if (!now) return WriteVerdict::cannotTell;
                         return verdictOf(std::ranges::any_of(*now, [&](std::int64_t id) { return !before.contains(id); }));
                     }};
    Written<Goal> created = co_await makeWrite<Goal>(std::string("/goal"), std::move(*body), std::string("POST"),
                                                     std::move(check));
    main.post([self] { self->loading = false; });
    co_return created;
}

}  // namespace vesk
