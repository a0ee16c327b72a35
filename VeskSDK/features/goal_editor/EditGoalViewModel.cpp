#include "VeskSDK/features/goal_editor/EditGoalViewModel.hpp"

#include <string>

#include "VeskSDK/features/goal_editor/CustomerSetFields.hpp"
#include "VeskSDK/features/goal_editor/GoalEditorLoads.hpp"
#include "VeskSDK/viewmodel/ReadBack.hpp"
#include "VeskSDK/viewmodel/WriteRecord.hpp"

namespace vesk {

EditGoalViewModel::EditGoalViewModel(std::int64_t id, VeskAuthCredentials credentials)
    : GoalTypeCatalogue(std::move(credentials), std::nullopt, false, false), id(id) {}

std::shared_ptr<EditGoalViewModel> EditGoalViewModel::make(std::int64_t id, VeskAuthCredentials credentials) {
    return makeViewModel<EditGoalViewModel>(id, std::move(credentials));
}

platform::Task<void> EditGoalViewModel::getGoalData() {
    auto self = sharedSelf();
    // Each load hops to the worker pool at once, so all three are under way before the first await.
    platform::Task<void> goalLoad = getGoal();
    platform::Task<void> typesLoad = getGoalTypes();
    platform::Task<void> accountsLoad = getAccounts();
    co_await typesLoad;
    co_await accountsLoad;
    co_await goalLoad;
}

platform::Task<void> EditGoalViewModel::getGoal() {
    auto self = sharedSelf();
    co_await platform::onMain();
    const std::uint64_t load = goal.begin();
    // Named values only around co_await: GCC 12 mishandles temporaries that live across a suspension.
    platform::Task<std::optional<VeskResponse<Goal>>> request =
        makeRequest<Goal>("/goal/" + std::to_string(id), platform::Json::object(), std::string("GET"), false);
    std::optional<VeskResponse<Goal>> response = co_await std::move(request);
    // Applied on the main thread before this returns: whoever awaits the load reads what it published.
    co_await platform::onMain();
    if (!response)
        goal.failed(load);
    else
        goal.arrived(load, response->data ? response->data : shownGoal());
}

platform::Task<void> EditGoalViewModel::getAccounts() { return loadRead(accountsEndpoint, &accounts); }

platform::Json EditGoalViewModel::saveBody(const Goal& goal) {
    try {
        return platform::encodeJson(goal);
    } catch (...) {
        return nullptr;
    }
}

platform::Task<Written<Goal>> EditGoalViewModel::updateGoal(Goal data) {
    return takeCall(WriteTap<Goal>{
        .write = WriteRecord::shared().write(credentials(), WriteKey::goalEdit(id)),
        .sent = saveBody(data),
        .over = updateReads(),
        .send = [self = sharedSelf(), data](SentOver over) { return self->updateOver(data, std::move(over)); },
    });
}

std::vector<RecordRead> EditGoalViewModel::updateReads() const {
    return {ReadBack::recordRead<Goal>(credentials(), "/goal/" + std::to_string(id))};
}

platform::Task<Written<Goal>> EditGoalViewModel::updateOver(Goal data, SentOver over) {
    auto self = sharedSelf();
    // The loaded goal is written on the main queue only: reading it there gives a whole copy.
    co_await platform::onMain();
    const std::optional<Goal> loaded = goal->loaded() ? shownGoal() : std::nullopt;
    const std::optional<std::int64_t> loadedId = loaded ? loaded->id : std::nullopt;
    std::optional<platform::Json> body = loadedId ? data.toMap() : std::nullopt;
    const std::string path = loadedId ? "/goal/" + std::to_string(*loadedId) : std::string();
    // The goal as the back end held it just before the save, read for it on its own road: a picture sent is told by
    // an address other than this one. Nothing is sent without it.
    const std::optional<Goal>* before = loadedId ? ReadBack::found<Goal>(over.found, path) : nullptr;
    if (!body || !before || !*before) co_return Written<Goal>{};
    auto& main = platform::MainQueue::shared();
    main.post([self] { self->loading = true; });
    // The fields the customer set prove the save: money added meanwhile, or a plan's other half worked out anew, says
    // nothing of it.
    WriteCheck check =
        ReadBack::checkShows<Goal>(credentials(), path, [before = **before, sent = *body](const std::optional<Goal>& now) {
            return now && holdsEdit(before, *now, sent);
        });
    Written<Goal> updated = co_await makeWrite<Goal>(path, std::move(*body), std::string("PATCH"), std::move(check));
    main.post([self] { self->loading = false; });
    co_return updated;
}

}  // namespace vesk
