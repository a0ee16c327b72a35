/*
 * Checks the goal records against the shared coding rules and then tests Goal's own behaviour. It
 * covers which plan fields each rule needs, the target endpoint query, the toMap body and its
 * failure report, subtitles and summaries, and how addresses are built from the credentials' base
 * URL. Transfers, accounts and the change-application helper are also tested. The full goal
 * document and the planned() helper feed most of the tests; the subtitle and summary texts depend
 * on the injected device settings.
 */
#include <gtest/gtest.h>

#include <limits>

#include "../core/CoreFixtures.hpp"
#include "BlankNames.hpp"
#include "InjectedDeviceSettings.hpp"
#include "RecordRules.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "VeskSDK/core/VeskDelegates.hpp"
#include "VeskSDK/model/Goal.hpp"
#include "VeskSDK/model/GoalTarget.hpp"
#include "VeskSDK/model/VeskResponse.hpp"
#include "platform/ui/Environment.hpp"

namespace vesk {
namespace {

using platform::ColorScheme;
using Kind = platform::DecodingError::Kind;

// A goal with every key present. Its rule is by_amount, its deadline is a year-month text, and its
// image path is relative, so absolute addresses are built from it.
const char* const kGoal =
    R"({"id":5,"status":"in_progress","type":{"id":2,"label":"Travel","icon":"/t.png","icon_dark":"/td.png"},)"
    R"("label":"Japan","image_url":"/media/goals/5.png","image_base64":"data:image/png;base64,AA==","rule":"by_amount",)"
    R"("total_amount":6000,"deadline":"2026-03","amount_per_month":500,"saved_amount":1250.5,)"
    R"("account":{"id":9,"name":"Current"},"transfers":[{"type":"goals","amount":100,"timestamp":"2024-01-02T10:00:00.000000Z"}]})";

// Sets only the rule and the three plan values; every other field keeps its default.
Goal planned(const char* rule, std::optional<double> total, std::optional<double> perMonth,
             std::optional<std::string> deadline) {
  Goal goal;
  goal.rule = rule;
  goal.totalAmount = total;
  goal.amountPerMonth = perMonth;
  goal.deadline = std::move(deadline);
  return goal;
}

VeskAuthCredentials credentials(std::string baseUrl) { return VeskAuthCredentials{std::move(baseUrl), "t", {}}; }

TEST(GoalRecords, CodingRules) {
  // Goal has no required keys. Wrong types inside nested objects and arrays fail at paths such as
  // "type.id" and "transfers[0].amount".
  test::checkRecordRules<Goal>({kGoal,
                                {},
                                {{"total_amount", R"("6000")", "total_amount"},
                                 {"id", "5.5", "id"},
                                 {"type", R"({"id":"2"})", "type.id"},
                                 {"account", R"({"name":1})", "account.name"},
                                 {"transfers", R"([{"amount":"1"}])", "transfers[0].amount"}}});
  test::checkRecordRules<GoalTarget>(
      {R"({"total_amount":6000,"deadline":"2026-03","amount_per_month":500})", {}, {{"deadline", "3", "deadline"}}});
  platform::Json list = platform::parseJson(std::string(R"({"message":"ok","data":[)") + kGoal + "]}");
  list["data"][0]["total_amount"] = "6000";
  EXPECT_THROW(platform::decodeJsonValue<VeskResponse<std::vector<Goal>>>(list), platform::DecodingError);
}

// by_date needs a total and a deadline but no monthly amount, while by_amount needs a total and a
// monthly amount but no deadline. The rule text is matched exactly, so "By_date" satisfies neither
// rule.
TEST(GoalRecords, PlanRulesAndValidity) {
  EXPECT_FALSE(Goal{}.isValid());
  EXPECT_FALSE(Goal{}.hasValidPlanStageFields());
  EXPECT_FALSE(planned("by_date", std::nullopt, std::nullopt, "2026-03").hasValidPlanStageFields());
  EXPECT_TRUE(planned("by_date", 6000, std::nullopt, "2026-03").hasValidPlanStageFields());
  EXPECT_FALSE(planned("by_date", 6000, 500, std::nullopt).hasValidPlanStageFields());
  EXPECT_FALSE(planned("by_amount", std::nullopt, 500, std::nullopt).hasValidPlanStageFields());
  EXPECT_FALSE(planned("by_amount", 6000, std::nullopt, "2026-03").hasValidPlanStageFields());
  EXPECT_TRUE(planned("by_amount", 6000, 500, std::nullopt).hasValidPlanStageFields());
  EXPECT_FALSE(planned("By_date", 6000, 500, "2026-03").hasValidPlanStageFields());

  Goal goal = platform::decodeJson<Goal>(kGoal);
  EXPECT_TRUE(goal.isValid());
  // cleared<Account>() removes the account, and a goal without an account is invalid, as is one
  // with an empty label.
  EXPECT_FALSE(goal.with({.account = cleared<Account>()}).isValid());
  EXPECT_FALSE(goal.with({.label = std::string()}).isValid());
  // A label of blanks alone names nothing.
  for (const auto& blank : testing::blankNames())
    EXPECT_FALSE(goal.with({.label = blank.text}).isValid()) << blank.label;
}

TEST(GoalRecords, TargetEndpointEncodesValuesAndWritesPlainNumbers) {
  // Any rule other than by_amount, including an empty or unknown one, takes the deadline branch.
  // Missing numbers are written as 0.0, and a missing deadline as an empty value. The deadline is
  // percent-encoded, so "&" and "=" inside it cannot add parameters. 12345678901234567.0 is
  // printed as its nearest double, 12345678901234568.0.
  const std::pair<Goal, std::string> cases[] = {
      {Goal{}, "/goal/target?total_amount=0.0&deadline="},
      {planned("by_amount", 6000, 500, std::nullopt), "/goal/target?total_amount=6000.0&amount_per_month=500.0"},
      {planned("by_date", 6000, std::nullopt, "2026-03"), "/goal/target?total_amount=6000.0&deadline=2026-03"},
      {planned("by_date", std::nullopt, std::nullopt, "2026-03"), "/goal/target?total_amount=0.0&deadline=2026-03"},
      {planned("by_amount", 99.5, std::nullopt, std::nullopt), "/goal/target?total_amount=99.5&amount_per_month=0.0"},
      {planned("other", 1500, 1, "2026-03&total_amount=1"),
       "/goal/target?total_amount=1500.0&deadline=2026-03%26total_amount%3D1"},
      {planned("by_amount", 12345678901234567.0, 0.1, std::nullopt),
       "/goal/target?total_amount=12345678901234568.0&amount_per_month=0.1"},
  };
  for (const auto& [goal, endpoint] : cases) EXPECT_EQ(goal.targetEndpoint(), endpoint);
  // Numbers are written in plain decimal with a ".0" ending even at 1e20, never in exponent form,
  // and negatives keep their sign.
  EXPECT_EQ(goalNumberText(1e20), "100000000000000000000.0");
  EXPECT_EQ(goalNumberText(-2.5), "-2.5");
}

TEST(GoalRecords, ToMapWritesPresentFieldsOrReportsAndGivesNothing) {
  // An empty goal gives an empty object rather than no body.
  EXPECT_EQ(Goal{}.toMap(), platform::Json::object());
  Goal labelled;
  labelled.label = "Car";
  EXPECT_EQ(platform::dumpJson(*labelled.toMap()), R"({"label":"Car"})");
  // The full goal's body equals the original document, key for key.
  EXPECT_EQ(*platform::decodeJson<Goal>(kGoal).toMap(), platform::parseJson(kGoal));
  for (const auto& name : testing::trimmedNames()) {
    Goal named = labelled;
    named.label = name.typed;
    // The label is sent in its trimmed form.
    EXPECT_EQ(named.toMap()->at("label"), name.sent) << name.label;
  }

  testing::ErrorCapture capture;
  Goal broken = labelled;
  // A NaN total makes toMap return nothing and report exactly one DataValidationError carrying the
  // localized message.
  broken.totalAmount = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(broken.toMap(), std::nullopt);
  const auto reported = capture.errors();
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NE(dynamic_cast<VeskError::DataValidationError*>(reported[0].get()), nullptr);
  EXPECT_EQ(reported[0]->message(), tr("vesk_sdk_str_data_validation_failed"));
}

TEST(GoalRecords, TextsAndSummaries) {
  testing::InjectedDeviceSettings device;
  // The subtitle joins the deadline text and the account name with " | ". The no-account text
  // appears only when the account itself is absent; an account without a name leaves the right
  // side empty.
  EXPECT_EQ(Goal{}.detailSubtitle(), " | " + tr("vesk_sdk_str_no_account"));
  const Goal goal = platform::decodeJson<Goal>(kGoal);
  EXPECT_EQ(goal.detailSubtitle(), "March 2026 | Current");
  EXPECT_EQ(goal.with({.account = Account{1, std::nullopt}}).detailSubtitle(), "March 2026 | ");
  EXPECT_EQ(goal.with({.deadline = cleared<std::string>()}).detailSubtitle(), " | Current");

  const std::map<std::string, std::string> summary = {
      {"total_savings", "6,000 AED"}, {"deadline", "March 2026"}, {"amount_month", "500 AED"}};
  EXPECT_EQ(goal.summary(), summary);
  EXPECT_EQ(Goal{}.summary(),
            (std::map<std::string, std::string>{{"total_savings", ""}, {"deadline", ""}, {"amount_month", ""}}));
  EXPECT_EQ(Goal{}.summaryWithAccounts().at("account"), "");
  EXPECT_EQ(goal.summaryWithAccounts().at("account"), "Current");
  // A deadline not in year-month form gives an empty summary entry.
  EXPECT_EQ(goal.with({.deadline = std::string("2026/03")}).summary().at("deadline"), "");
}

TEST(GoalRecords, AddressesKeepHostsThatContainApi) {
  struct Case {
    const char* baseUrl;
    const char* root;
  };
  // A final "/api" segment, with or without a trailing slash, is dropped. A host that contains
  // "api", a "myapi" segment or an "/api" that is not last is kept.
  const Case cases[] = {
      {"https://api.bank.example/api", "https://api.bank.example"},
      {"https://bank.example/api/", "https://bank.example"},
      {"https://bank.example/v2/api", "https://bank.example/v2"},
      {"https://bank.example/api/v2", "https://bank.example/api/v2"},
      {"https://bank.example/myapi", "https://bank.example/myapi"},
      {"https://api", "https://api"},
      {"https://bank.example", "https://bank.example"},
      {"", ""},
  };
  Goal noImage;
  for (const Case& c : cases) {
    EXPECT_EQ(goalHostRoot(c.baseUrl), c.root) << c.baseUrl;
    // Without a root there is no address.
    EXPECT_EQ(noImage.imageAbsoluteUrl(credentials(c.baseUrl)),
              *c.root ? std::string(c.root) + "/media/goals/no-image-provided.img" : std::string());
  }
  const Goal goal = platform::decodeJson<Goal>(kGoal);
  EXPECT_EQ(goal.imageAbsoluteUrl(credentials("https://api.bank.example/api")),
            "https://api.bank.example/media/goals/5.png");

  const VeskAuthCredentials bank = credentials("https://api.bank.example/api");
  GoalType type{2, "Travel", "/t.png", std::nullopt};
  // A relative icon is joined to the root, and a missing dark icon gives the root alone. An
  // absolute icon under the root is returned as it is, and any icon with an empty root gives an
  // empty text.
  EXPECT_EQ(type.getThemeIcon(ColorScheme::light, bank), "https://api.bank.example/t.png");
  EXPECT_EQ(type.getThemeIcon(ColorScheme::dark, bank), "https://api.bank.example");
  type.icon = "https://api.bank.example/icons/t.png";
  EXPECT_EQ(type.getThemeIcon(ColorScheme::light, bank), "https://api.bank.example/icons/t.png");
  EXPECT_EQ(type.getThemeIcon(ColorScheme::dark, credentials("")), "");
  // A whole address that only begins like the root names another host.
  type.icon = "https://api.bank.example.other.example/t.png";
  EXPECT_EQ(type.getThemeIcon(ColorScheme::light, bank), "");
}

TEST(GoalRecords, TransfersAndAccounts) {
  // Only the "goals" type gets the transfer asset; every other type, and a missing type, gets the
  // savings asset.
  const std::pair<std::optional<std::string>, const char*> transfers[] = {
      {"savings", "vesk_sdk_asset_savings"},
      {"goals", "vesk_sdk_asset_transfer"},
      {"other", "vesk_sdk_asset_savings"},
      {std::nullopt, "vesk_sdk_asset_savings"}};
  for (const auto& [type, asset] : transfers) EXPECT_EQ((Transfer{type, 1, std::nullopt}.leadingImage()), asset);
  const Transfer transfer{"goals", 1, std::nullopt};
  // Each call of id() gives a new value, yet equality ignores it, so two equal transfers still
  // differ by id.
  EXPECT_NE(transfer.id(), transfer.id());
  EXPECT_EQ(transfer, (Transfer{"goals", 1, std::nullopt}));

  // A missing name and an empty name count as equal and hash alike, but the id always takes part
  // in equality.
  EXPECT_EQ((Account{9, std::nullopt}), (Account{9, ""}));
  EXPECT_EQ(std::hash<Account>{}(Account{9, std::nullopt}), std::hash<Account>{}(Account{9, ""}));
  EXPECT_NE((Account{9, "A"}), (Account{std::nullopt, "A"}));
  EXPECT_EQ(*asDropdownItem(Account{std::nullopt, std::nullopt}), *asDropdownItem(Account{std::nullopt, ""}));
  EXPECT_FALSE(*asDropdownItem(Account{9, "A"}) == *asDropdownItem(Account{std::nullopt, "A"}));
  EXPECT_EQ(asDropdownItem(Account{9, std::nullopt})->label(), "");
}

TEST(GoalRecords, ChangesReplaceClearOrKeep) {
  const Goal goal = platform::decodeJson<Goal>(kGoal);
  // Empty changes leave the goal equal. A given string replaces a field, cleared<> removes one,
  // and any field left out is kept, as the total of 6000 shows.
  EXPECT_EQ(goal.with({}), goal);
  const Goal changed = goal.with({.label = std::string("Peru"), .deadline = cleared<std::string>()});
  EXPECT_EQ(changed.label, "Peru");
  EXPECT_FALSE(changed.deadline);
  EXPECT_EQ(changed.totalAmount, 6000);
  EXPECT_NE(std::hash<Goal>{}(goal), std::hash<Goal>{}(changed));
}

}  // namespace
}  // namespace vesk
