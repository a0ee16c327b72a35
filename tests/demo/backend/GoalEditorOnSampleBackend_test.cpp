// The goal editor's view models against the sample back end, as the demo runs them: a goal of each plan created
// and listed, and a goal's type, label, picture, plan, deadline and account changed and saved.

#include <gtest/gtest.h>

#include "FreshKit.hpp"
#include "VeskSDK/features/goal_editor/EditGoalViewModel.hpp"
#include "VeskSDK/features/goal_editor/GoalPlanStageViewModel.hpp"
#include "VeskSDK/features/goal_editor/GoalSummaryViewModel.hpp"

namespace demo::backend {
namespace {

using namespace std::chrono;

// A one-pixel JPEG, as the picture field hands it over.
constexpr const char* kPicture =
    "data:image/jpeg;base64,/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAAgGBgcGBQgHBwcJCQgKDBQNDAsLDBkSEw8UHRofHh0aHBwgJC4nICIs"
    "IxwcKDcpLDAxNDQ0Hyc5PTgyPC4zNDL/wAALCAABAAEBAREA/8QAFAABAAAAAAAAAAAAAAAAAAAACf/EABQQAQAAAAAAAAAAAAAAAAAAAAD/2gAI"
    "AQEAAD8AKp//2Q==";

// Adds nothing to KitAgainstSampleBackend: each case gets its own started back end, token, manual
// clock and fresh kit.
class GoalEditorOnSampleBackend : public KitAgainstSampleBackend {};

// Plans a by-amount goal and a by-date goal, creates each one through the summary model, then
// looks for it among the listed goals in progress.
TEST_F(GoalEditorOnSampleBackend, aGoalOfEachPlanIsCreatedAndListed) {
  auto plan = vesk::GoalPlanStageViewModel::make(credentials(), std::nullopt);
  auto summary = vesk::GoalSummaryViewModel::make(credentials(), std::nullopt);
  // Waits for at least one shown account, because each planned goal is given the first one.
  platform::MainQueue::shared().runUntil([&] { return summary->accounts->loaded() && !vesk::shownRows(*summary->accounts).empty(); });
  auto edit = vesk::EditGoalViewModel::make(1, credentials());
  // The edit model for goal 1 supplies the goal types and the request helper used for the listing
  // below; the assertion stops the case before front() can meet an empty list.
  platform::runUntilDone(edit->getGoalData());
  ASSERT_FALSE(edit->shownTypes().empty());

  vesk::Goal byAmount;
  byAmount.type = edit->shownTypes().front();
  byAmount.label = "New bike";
  byAmount.rule = "by_amount";
  byAmount.totalAmount = 3000;
  byAmount.amountPerMonth = 500;
  byAmount.imageBase64 = kPicture;
  // Copied from byAmount, so the type, total and picture carry over; with the monthly amount
  // cleared and a deadline set, the plan stage has to work out the amount per month.
  vesk::Goal byDate = byAmount;
  byDate.label = "Wedding";
  byDate.rule = "by_date";
  byDate.amountPerMonth = std::nullopt;
  byDate.deadline = "2025-03";

  for (vesk::Goal goal : {byAmount, byDate}) {
    SCOPED_TRACE(*goal.label);
    // Whichever of the deadline or the monthly amount was given, the planned goal must carry both.
    std::optional<vesk::Goal> planned = platform::runUntilDone(plan->getGoalTarget(goal));
    ASSERT_TRUE(planned);
    EXPECT_TRUE(planned->deadline && planned->amountPerMonth);
    planned->account = vesk::shownRows(*summary->accounts).front();
    const std::optional<vesk::Goal> created = platform::runUntilDone(summary->createGoal(*planned)).data;
    ASSERT_TRUE(created && created->id);
    EXPECT_EQ(created->label, goal.label);
    EXPECT_EQ(created->rule, goal.rule);
    EXPECT_TRUE(created->imageURL);
    // Listed among the goals in progress, on whichever page.
    bool found = false;
    // The new goal may sit on any page, so up to five pages are read; a page with no reply or no
    // data ends the search.
    for (int page = 1; page <= 5 && !found; ++page) {
      auto listed = platform::runUntilDone(edit->makeRequest<std::vector<vesk::Goal>>(
          "/goal?status=in_progress&page=" + std::to_string(page), platform::Json::object(), "GET", false));
      if (!listed || !listed->data) break;
      for (const vesk::Goal& g : *listed->data) found |= g.id == created->id;
    }
    EXPECT_TRUE(found);
  }
}

TEST_F(GoalEditorOnSampleBackend, aGoalsChoicesArePatchedAndKept) {
  auto edit = vesk::EditGoalViewModel::make(1, credentials());
  platform::runUntilDone(edit->getGoalData());
  time.runUntilIdle();
  vesk::Goal goal = edit->shownGoal().value();
  ASSERT_TRUE(goal.id);
  goal.type = edit->shownTypes().back();
  goal.label = "Renamed";
  goal.imageBase64 = kPicture;
  goal.rule = "by_date";
  goal.totalAmount = 9000;
  goal.deadline = "2026-01";
  goal.account = vesk::shownRows(*edit->accounts).back();
  const std::optional<vesk::Goal> saved = platform::runUntilDone(edit->updateGoal(goal)).data;
  ASSERT_TRUE(saved);

  // A second edit model is used so that the checked values come from the back end rather than from
  // the first model's state.
  auto reread = vesk::EditGoalViewModel::make(1, credentials());
  platform::runUntilDone(reread->getGoalData());
  time.runUntilIdle();
  const vesk::Goal stored = reread->shownGoal().value();
  EXPECT_EQ(stored.type->id, goal.type->id);
  EXPECT_EQ(stored.label, "Renamed");
  EXPECT_EQ(stored.rule, "by_date");
  EXPECT_EQ(stored.totalAmount, 9000);
  EXPECT_EQ(stored.deadline, "2026-01");
  EXPECT_EQ(stored.account->id, goal.account->id);
  EXPECT_TRUE(stored.amountPerMonth);
}

}  // namespace
}  // namespace demo::backend
