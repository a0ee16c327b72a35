/*
 * Checks the savings, transaction range and token records against the shared coding rules and then
 * tests their own members. It covers how absent nested objects decode, the body toMap sends for
 * each combination of config fields, and the exact-match unit suffix. The token record needs an
 * access value, and its refresh value can be changed through with().
 */
#include <gtest/gtest.h>

#include "RecordRules.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/model/Savings.hpp"
#include "VeskSDK/model/TransactionRangeResponse.hpp"
#include "VeskSDK/model/VeskResponse.hpp"
#include "VeskSDK/model/VeskTokenResponse.hpp"

namespace vesk {
namespace {

// Full savings document with every config and values key present.
const char* const kSavings =
    R"({"config":{"fixed_amount":{"amount":250,"frequency":"monthly"},"round_up":{"factor":5},"leftover":true,)"
    R"("budget_alert":false},"values":{"change_factor":0.1,"savings":900,"spending":1200,"rounded_up":40,)"
    R"("budget":3000,"leftover":60}})";

// The values are fixed at 1 to 6, so only the config can change the body under test.
Savings plan(std::optional<double> amount, std::optional<std::string> frequency, std::optional<double> factor,
             std::optional<bool> leftover, std::optional<bool> budgetAlert) {
  return Savings{SavingsConfig{FixedAmount{amount, std::move(frequency)}, RoundUp{factor}, leftover, budgetAlert},
                 SavingsValues{1, 2, 3, 4, 5, 6}};
}

TEST(SavingsRecords, CodingRules) {
  // No top-level key is required. Wrong types deep in the config fail at dotted paths such as
  // "config.round_up.factor".
  test::checkRecordRules<Savings>({kSavings,
                                   {},
                                   {{"config", R"({"leftover":"yes"})", "config.leftover"},
                                    {"config", R"({"round_up":{"factor":"5"}})", "config.round_up.factor"},
                                    {"config", R"({"fixed_amount":{"frequency":1}})", "config.fixed_amount.frequency"},
                                    {"values", R"({"budget":true})", "values.budget"}}});
  // An empty document leaves both parts absent, and a config whose only key is a null round_up
  // equals the default config.
  const auto empty = platform::decodeJson<Savings>("{}");
  EXPECT_FALSE(empty.config);
  EXPECT_FALSE(empty.values);
  const auto bare = platform::decodeJson<Savings>(R"({"config":{"round_up":null}})");
  ASSERT_TRUE(bare.config);
  EXPECT_EQ(*bare.config, SavingsConfig{});
}

TEST(SavingsRecords, ToMapBody) {
  // Every body carries budget_alert, which defaults to true, and leftover, which defaults to
  // false. fixed_amount is sent only when both amount and frequency are present, even with an
  // amount of 0; round_up is sent only with a factor. The values never appear in the body.
  const std::pair<Savings, const char*> cases[] = {
      {Savings{}, R"({"config":{"budget_alert":true,"leftover":false}})"},
      {Savings::defaultValue(), R"({"config":{"budget_alert":true,"leftover":false}})"},
      {plan(250, std::nullopt, std::nullopt, true, std::nullopt), R"({"config":{"budget_alert":true,"leftover":true}})"},
      {plan(std::nullopt, "weekly", std::nullopt, std::nullopt, false),
       R"({"config":{"budget_alert":false,"leftover":false}})"},
      {plan(250, "monthly", 5, std::nullopt, std::nullopt),
       R"({"config":{"budget_alert":true,"fixed_amount":{"amount":250.0,"frequency":"monthly"},"leftover":false,)"
       R"("round_up":{"factor":5.0}}})"},
      {plan(0, "weekly", std::nullopt, std::nullopt, std::nullopt),
       R"({"config":{"budget_alert":true,"fixed_amount":{"amount":0.0,"frequency":"weekly"},"leftover":false}})"},
  };
  for (const auto& [savings, body] : cases) EXPECT_EQ(platform::dumpJson(savings.toMap()), body);
}

TEST(SavingsRecords, UnitSuffix) {
  // Only the exact lowercase frequencies have a suffix; "Weekly" and a missing frequency give
  // none.
  EXPECT_EQ((FixedAmount{1, "weekly"}.unit()), tr("vesk_sdk_str_/week"));
  EXPECT_EQ((FixedAmount{1, "monthly"}.unit()), tr("vesk_sdk_str_/month"));
  EXPECT_EQ((FixedAmount{1, "Weekly"}.unit()), std::nullopt);
  EXPECT_EQ((FixedAmount{1, std::nullopt}.unit()), std::nullopt);
}

TEST(RangeAndTokenRecords, CodingRules) {
  // Every range key is optional. Dates written with and without zero padding both decode and are
  // written back unchanged.
  test::checkRecordRules<TransactionRangeResponse>(
      {R"({"ext_id":"x","preferred_currency":"AED","transactions_min_date":"2024-1-5","transactions_max_date":"2024-05-01"})",
       {},
       {{"ext_id", "7", "ext_id"}}});
  // An empty data object still gives present data equal to the default response. A wrong type
  // inside the data fails the whole envelope.
  const auto empty = platform::decodeJson<VeskResponse<TransactionRangeResponse>>(R"({"message":"m","data":{}})");
  ASSERT_TRUE(empty.data);
  EXPECT_EQ(*empty.data, TransactionRangeResponse{});
  EXPECT_THROW(platform::decodeJson<VeskResponse<TransactionRangeResponse>>(R"({"message":"m","data":{"ext_id":7}})"),
               platform::DecodingError);

  // Only access is required; refresh may be missing.
  test::checkRecordRules<VeskTokenResponse>({R"({"refresh":"r","access":"a"})", {"access"}, {{"access", "1", "access"}}});
  const auto onlyAccess = platform::decodeJson<VeskTokenResponse>(R"({"access":"a"})");
  EXPECT_FALSE(onlyAccess.refresh());
  EXPECT_THROW(platform::decodeJson<VeskTokenResponse>(R"({"refresh":"r"})"), platform::DecodingError);
  // Empty changes keep access and leave refresh absent, while a given refresh replaces it.
  const auto same = onlyAccess.with({});
  EXPECT_EQ(same.access(), "a");
  EXPECT_FALSE(same.refresh());
  EXPECT_EQ(onlyAccess.with({.refresh = "r2"}).refresh(), "r2");
}

}  // namespace
}  // namespace vesk
