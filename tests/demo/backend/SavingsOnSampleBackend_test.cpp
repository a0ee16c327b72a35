// The savings view models against the sample back end, as the demo runs them: a customer without a plan sets one
// up and changes it, the overview then shows its figures, and the savings are allocated by share and then evenly.

#include <gtest/gtest.h>

#include <algorithm>

#include "FreshKit.hpp"
#include "VeskSDK/features/savings/AllocateSavingsViewModel.hpp"
#include "VeskSDK/features/savings/SavingsViewModel.hpp"
#include "VeskSDK/features/savings/SetupSavingsViewModel.hpp"
#include "demo/backend/SampleBackend.hpp"
#include "support/ManualTime.hpp"

namespace demo::backend {
namespace {

using namespace std::chrono;

// Each case ends at rest before its back ends stop.
class SavingsOnSampleBackend : public testsupport::KitTest {
protected:
  // A started back end, with or without the customer's plan, whose token the kit holds; it runs until the case ends.
  SampleBackend* started(bool withoutPlan) {
    auto& backend = backends.emplace_back(std::make_unique<SampleBackend>(SampleBackend::Options{
        .port = 0, .token = "", .today = sys_days(2024y / March / 20), .withoutSavingsPlan = withoutPlan}));
    backend->start();
    vesk::VeskTokenManager::shared().setToken(backend->token());
    return backend.get();
  }
  static vesk::VeskAuthCredentials credentials(const SampleBackend& backend) {
    return {backend.baseUrl(), backend.token(), "CUST-100245"};
  }
  static void runUntil(const std::function<bool()>& done) { platform::MainQueue::shared().runUntil(done); }
  // The form's edited copy, as the chips leave it (the typed amount goes in on save).
  static vesk::Savings plan(const char* json) { return platform::decodeJson<vesk::Savings>(json); }

  vesk::testing::ManualTime time;
  std::vector<std::unique_ptr<SampleBackend>> backends;
  FreshKit kit{"Asia/Dubai"};
};

TEST_F(SavingsOnSampleBackend, aPlanIsSetUpChangedAndShown) {
  auto firstVisit = started(true);
  auto setup = vesk::SetupSavingsViewModel::make(credentials(*firstVisit));
  runUntil([&] { return setup->savings->loaded() && !setup->loading; });
  EXPECT_FALSE(setup->shownPlan().has_value());

  // Set up (POST): 250 a month and round-ups to the next 5.
  setup->amount = std::string("250");
  setup->dirtySavings = plan(R"({"config":{"fixed_amount":{"frequency":"monthly"},"round_up":{"factor":5.0}}})");
  ASSERT_EQ(platform::runUntilDone(setup->updateSavings()).outcome, vesk::WriteOutcome::done);
  runUntil([&] { return !setup->loading; });
  ASSERT_TRUE(setup->shownPlan().has_value());
  EXPECT_EQ(*setup->amount, "250.0");  // the plan read back fills the field in its shortest text
  EXPECT_EQ(setup->shownPlan()->config->roundUp->factor, 5.0);

  // Changed (PATCH): 12.5 a week, no round-ups.
  setup->amount = std::string("12.5");
  setup->dirtySavings = plan(R"({"config":{"fixed_amount":{"frequency":"weekly"}}})");
  ASSERT_EQ(platform::runUntilDone(setup->updateSavings()).outcome, vesk::WriteOutcome::done);
  runUntil([&] { return !setup->loading; });
  const vesk::SavingsConfig changed = *setup->shownPlan()->config;
  EXPECT_EQ(changed.fixedAmount->amount, 12.5);
  EXPECT_EQ(changed.fixedAmount->frequency, "weekly");
  EXPECT_FALSE(changed.roundUp.has_value());

  // The overview now has figures to show, not the intro.
  auto overview = vesk::SavingsViewModel::make(credentials(*firstVisit));
  platform::runUntilDone(overview->getSavingsData());
  runUntil([&] { return !overview->savings->loading() && !overview->transactions->loading(); });
  ASSERT_TRUE(overview->savings->loaded());
  ASSERT_TRUE(vesk::shownRecord(*overview->savings).has_value());
  EXPECT_TRUE(vesk::shownRecord(*overview->savings)->values.has_value());
}

TEST_F(SavingsOnSampleBackend, savingsAreAllocatedByShareAndThenEvenly) {
  auto backend = started(false);
  auto model = vesk::AllocateSavingsViewModel::make(credentials(*backend), std::nullopt);
  runUntil([&] { return !model->goals.busy() && model->savings->loaded(); });
  ASSERT_FALSE(model->goals.rows().empty());
  const auto& savings = *model->savings->shown();
  ASSERT_TRUE(savings.has_value() && savings->values->savings > 0);
  // The goal that needs the most: half of the savings leaves it in progress, on the first page.
  const auto need = [](const vesk::Goal& g) { return g.totalAmount.value_or(0) - g.savedAmount.value_or(0); };
  const vesk::Goal chosen = *std::max_element(model->goals.rows().begin(), model->goals.rows().end(),
                                              [&](const auto& a, const auto& b) { return need(a) < need(b); });

  // Half of the savings to it; the first page is read again with its saved amount raised.
  ASSERT_EQ(platform::runUntilDone(model->addSavingsToGoalByPercentage({{*chosen.id, 0.5}})).outcome, vesk::WriteOutcome::done);
  runUntil([&] { return !model->loading && !model->goals.busy(); });
  const auto after = std::find_if(model->goals.rows().begin(), model->goals.rows().end(),
                                  [&](const vesk::Goal& g) { return g.id == chosen.id; });
  ASSERT_NE(after, model->goals.rows().end());
  EXPECT_GT(*after->savedAmount, *chosen.savedAmount);

  // The rest evenly.
  EXPECT_EQ(platform::runUntilDone(model->addSavingsToGoalEqually()).outcome, vesk::WriteOutcome::done);
}

}  // namespace
}  // namespace demo::backend
