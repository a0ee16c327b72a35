#include "VeskSDK/features/goal_editor/GoalTypeStageViewModel.hpp"

#include "VeskSDK/features/goal_editor/GoalEditorLoads.hpp"

namespace vesk {
namespace {

platform::Task<void> runLookup(std::shared_ptr<GoalTypeStageViewModel> viewModel) {
    co_await viewModel->getGoalTypes();
}

}  // namespace

GoalTypeStageViewModel::GoalTypeStageViewModel(VeskAuthCredentials credentials, std::optional<Period> dateFilter)
    : VeskViewModel(std::move(credentials), std::move(dateFilter), false, false) {}

std::shared_ptr<GoalTypeStageViewModel> GoalTypeStageViewModel::make(VeskAuthCredentials credentials,
                                                                     std::optional<Period> dateFilter) {
    return makeViewModel<GoalTypeStageViewModel>(std::move(credentials), std::move(dateFilter));
}

void GoalTypeStageViewModel::started() {
    runLookup(std::static_pointer_cast<GoalTypeStageViewModel>(shared_from_this())).detach();
}

platform::Task<void> GoalTypeStageViewModel::getGoalTypes() {
    auto self = std::static_pointer_cast<GoalTypeStageViewModel>(shared_from_this());
    std::function<void(std::vector<GoalType>)> publish = [self](std::vector<GoalType> types) {
        std::map<std::int64_t, GoalType> byId;
        for (const GoalType& type : types) {
            if (type.id) byId.insert_or_assign(*type.id, type);
        }
        self->goalTypes = std::move(types);
        self->goalTypeMap = std::move(byId);
    };
    platform::Task<void> load =
        loadInto<std::vector<GoalType>>(self, goalTypesEndpoint, &loading, &typesLoadFailed, publish);
    co_await load;
}

}  // namespace vesk
