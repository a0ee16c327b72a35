// The goals screen's and the goal detail's view models against the sample back end, as the demo runs them: the goals
// in progress paged past the first page, ordered and filtered; money added to a goal; a goal deleted.

#include <gtest/gtest.h>

#include <algorithm>

#include "FreshKit.hpp"
#include "VeskSDK/features/goals/GoalDetailViewModel.hpp"
#include "VeskSDK/features/goals/GoalsViewModel.hpp"

namespace demo::backend {
namespace {

using namespace std::chrono;

class GoalsOnSampleBackend : public KitAgainstSampleBackend {};

TEST_F(GoalsOnSampleBackend, goalsArePagedOrderedAndFiltered) {
  auto model = vesk::GoalsViewModel::make(credentials());
  platform::MainQueue::shared().runUntil(
      [&] { return model->hasMorePages->has_value() && !model->shownTypes().empty() && model->savings->loaded(); });
  time.runUntilIdle();
  ASSERT_EQ(*model->hasMorePages, true);  // more goals in progress than a page holds
  const std::size_t firstCount = model->goals->size();
  platform::runUntilDone(model->getGoals(true));
  time.runUntilIdle();
  EXPECT_GT(model->goals->size(), firstCount);
  EXPECT_EQ(model->goalListPage, 2);
  EXPECT_FALSE(model->goalTypeMap->empty());
  EXPECT_TRUE(model->savings->loaded() && model->savings->shown()->has_value());
  for (const vesk::Goal& goal : *model->goals) EXPECT_EQ(goal.status, "in_progress");

  model->sortVariable = "amount";
  model->sortDirection = "-";
  platform::runUntilDone(model->getGoals(false));
  time.runUntilIdle();
  std::vector<double> totals;
  for (const vesk::Goal& goal : *model->goals) totals.push_back(goal.totalAmount.value_or(0));
  EXPECT_TRUE(std::is_sorted(totals.rbegin(), totals.rend()));

  model->closedFilterState = true;
  platform::MainQueue::shared().runUntil([&] {
    return !model->loading && !model->goals->empty() && model->goals->front().status == "completed";
  });
  time.runUntilIdle();
  for (const vesk::Goal& goal : *model->goals) EXPECT_EQ(goal.status, "completed");
}

TEST_F(GoalsOnSampleBackend, moneyIsAddedToAGoalAndAGoalIsDeleted) {
  auto goals = vesk::GoalsViewModel::make(credentials());
  platform::MainQueue::shared().runUntil([&] { return goals->hasMorePages->has_value() && !goals->loading; });
  time.runUntilIdle();
  ASSERT_FALSE(goals->goals->empty());
  const std::int64_t id = *goals->goals->front().id;

  auto detail = vesk::GoalDetailViewModel::make(id, credentials());
  platform::MainQueue::shared().runUntil([&] { return detail->goal->loaded() && detail->shownGoal() && !detail->loading; });
  const double saved = detail->shownGoal()->savedAmount.value_or(0);
  std::optional<vesk::Goal> added = platform::runUntilDone(detail->addFundsToGoal(12.5));
  ASSERT_TRUE(added);
  time.runUntilIdle();
  EXPECT_DOUBLE_EQ(detail->shownGoal()->savedAmount.value_or(0), saved + 12.5);

  EXPECT_TRUE(platform::runUntilDone(goals->deleteGoal(id)));
  time.runUntilIdle();
  EXPECT_TRUE(std::none_of(goals->goals->begin(), goals->goals->end(),
                           [id](const vesk::Goal& goal) { return goal.id == id; }));
}

}  // namespace
}  // namespace demo::backend
