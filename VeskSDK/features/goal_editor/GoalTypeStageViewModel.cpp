/*
 * Wires the type stage's catalogue: it is built with credentials, a period and two false flags.
 * `make` goes through `makeViewModel`, and `started` launches one detached lookup.
 */
#include "VeskSDK/features/goal_editor/GoalTypeStageViewModel.hpp"

namespace vesk {
namespace {

// Holding the shared pointer keeps the view model alive until `getGoalTypes` completes.
platform::Task<void> runLookup(std::shared_ptr<GoalTypeStageViewModel> viewModel) {
    co_await viewModel->getGoalTypes();
}

}  // namespace

GoalTypeStageViewModel::GoalTypeStageViewModel(VeskAuthCredentials credentials, std::optional<Period> dateFilter)
    : GoalTypeCatalogue(std::move(credentials), std::move(dateFilter), false, false) {}

std::shared_ptr<GoalTypeStageViewModel> GoalTypeStageViewModel::make(VeskAuthCredentials credentials,
                                                                     std::optional<Period> dateFilter) {
    return makeViewModel<GoalTypeStageViewModel>(std::move(credentials), std::move(dateFilter));
}

void GoalTypeStageViewModel::started() {
    // `shared_from_this` requires the object to be owned by a shared pointer already, as `make`
    // provides. No handle is kept, so the lookup cannot be cancelled here.
    runLookup(std::static_pointer_cast<GoalTypeStageViewModel>(shared_from_this())).detach();
}

}  // namespace vesk
