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
  // Waits until the first page has loaded, the goal types are shown and the savings have loaded.
  platform::MainQueue::shared().runUntil(
      [&] { return !model->goals.busy() && !model->shownTypes().empty() && model->savings->loaded(); });
  time.runUntilIdle();
  // Without a second page to fetch, the paging checks below would prove nothing, so the case stops
  // here.
  ASSERT_EQ(model->goals.hasMorePages(), true);  // more goals in progress than a page holds
  const std::size_t firstCount = model->goals.rows().size();
  // With true, the rows must grow and the page must become 2, so this call adds the next page to
  // the rows already shown.
  platform::runUntilDone(model->getGoals(true));
  time.runUntilIdle();
  EXPECT_GT(model->goals.rows().size(), firstCount);
  EXPECT_EQ(model->goals.page(), 2);
  EXPECT_FALSE(model->goalTypeMap->empty());
  EXPECT_TRUE(model->savings->loaded() && model->savings->shown()->has_value());
  for (const vesk::Goal& goal : model->goals.rows()) EXPECT_EQ(goal.status, "in_progress");

  model->sortVariable = "amount";
  model->sortDirection = "-";
  platform::runUntilDone(model->getGoals(false));
  time.runUntilIdle();
  std::vector<double> totals;
  // Goals without a total count as 0; checking the reversed sequence for ascending order proves
  // that the rows run from the largest total to the smallest.
  for (const vesk::Goal& goal : model->goals.rows()) totals.push_back(goal.totalAmount.value_or(0));
  EXPECT_TRUE(std::is_sorted(totals.rbegin(), totals.rend()));

  // Only the flag is set and no fetch is called: the wait relies on the change itself reloading
  // the list, and it ends once the first row is completed.
  model->closedFilterState = true;
  platform::MainQueue::shared().runUntil([&] {
    return !model->goals.busy() && !model->goals.rows().empty() && model->goals.rows().front().status == "completed";
  });
  time.runUntilIdle();
  for (const vesk::Goal& goal : model->goals.rows()) EXPECT_EQ(goal.status, "completed");
}

TEST_F(GoalsOnSampleBackend, moneyIsAddedToAGoalAndAGoalIsDeleted) {
  auto goals = vesk::GoalsViewModel::make(credentials());
  platform::MainQueue::shared().runUntil([&] { return !goals->goals.busy(); });
  time.runUntilIdle();
  ASSERT_FALSE(goals->goals.rows().empty());
  const std::int64_t id = *goals->goals.rows().front().id;

  auto detail = vesk::GoalDetailViewModel::make(id, credentials());
  // Waits until the goal has loaded, is shown and nothing is loading, so the saved amount read
  // next is the settled one.
  platform::MainQueue::shared().runUntil([&] { return detail->goal->loaded() && detail->shownGoal() && !detail->loading; });
  const double saved = detail->shownGoal()->savedAmount.value_or(0);
  ASSERT_TRUE(platform::runUntilDone(detail->addFundsToGoal(12.5)).done());
  time.runUntilIdle();
  EXPECT_DOUBLE_EQ(detail->shownGoal()->savedAmount.value_or(0), saved + 12.5);

  // Once the goal is deleted, its id must also be gone from the goals model's rows.
  EXPECT_EQ(platform::runUntilDone(goals->deleteGoal(id)), vesk::WriteOutcome::done);
  time.runUntilIdle();
  EXPECT_TRUE(std::none_of(goals->goals.rows().begin(), goals->goals.rows().end(),
                           [id](const vesk::Goal& goal) { return goal.id == id; }));
}

}  // namespace
}  // namespace demo::backend
