/*
 * Runs each budget record type through the shared coding rules and checks that one bad row makes a
 * whole list response fail. It also checks that the update body carries only ids and amounts, and
 * tests a spend row's derived members, equality, hashing and changes. The fixed spend row is used
 * by the coding, list and derived-member tests.
 */
#include <gtest/gtest.h>

#include "RecordRules.hpp"
#include "VeskSDK/model/BudgetSummary.hpp"
#include "VeskSDK/model/BudgetUpdate.hpp"
#include "VeskSDK/model/CategoryBudgetSpend.hpp"
#include "VeskSDK/model/VeskResponse.hpp"
#include "platform/ui/Environment.hpp"

namespace vesk {
namespace {

using Kind = platform::DecodingError::Kind;

// A complete spend row whose nested category is also decoded, so failures inside it carry dotted
// paths.
const char* const kRow =
    R"({"category_id":"c1","category_desc":"Food","budgeted_amount":500,"spent_amount":125.5,)"
    R"("transactions_count":3,"category":{"categ_id":"c1","name":"Food","icon":"/f.png"}})";

TEST(BudgetRecords, CodingRules) {
  // All four summary keys are required. A boolean where a number belongs fails with a type
  // mismatch at that key.
  test::checkRecordRules<BudgetSummary>(
      {R"({"budgeted_amount":1000,"spent_amount":250.25,"expected_spend_value":300,"expected_spend_percent":30})",
       {"budgeted_amount", "spent_amount", "expected_spend_value", "expected_spend_percent"},
       {{"spent_amount", "false", "spent_amount"}}});
  // A count of 3.5 is rejected, so the count must be integral. A nested category without a name
  // fails with keyNotFound at "category.name".
  test::checkRecordRules<CategoryBudgetSpend>(
      {kRow,
       {"category_id", "category_desc", "budgeted_amount", "spent_amount", "transactions_count", "category"},
       {{"transactions_count", "3.5", "transactions_count"},
        {"category", R"({"categ_id":"c1"})", "category.name", Kind::keyNotFound}}});
  // The description is optional. A numeric id is rejected because the id is decoded only from a
  // string.
  test::checkRecordRules<CategoryBudget>(
      {R"({"category_id":"12","category_desc":"Rent","budgeted_amount":500})",
       {"category_id", "budgeted_amount"},
       {{"category_id", "12", "category_id"}}});
  // Paths into arrays carry the element index, as in "budget[0].budgeted_amount".
  test::checkRecordRules<BudgetUpdate>(
      {R"({"budget":[{"category_id":"12","budgeted_amount":500}]})",
       {"budget"},
       {{"budget", R"([{"category_id":"12"}])", "budget[0].budgeted_amount", Kind::keyNotFound}}});
}

TEST(BudgetRecords, OneBadRowFailsTheList) {
  const std::string list = std::string(R"({"message":"ok","data":[)") + kRow + "," + kRow + "]}";
  EXPECT_EQ(platform::decodeJson<VeskResponse<std::vector<CategoryBudgetSpend>>>(list).data->size(), 2u);
  platform::Json broken = platform::parseJson(list);
  // Spoiling only the second row makes the whole decode throw; the bad row is not dropped.
  broken["data"][1]["transactions_count"] = 2.5;
  EXPECT_THROW(platform::decodeJsonValue<VeskResponse<std::vector<CategoryBudgetSpend>>>(broken),
               platform::DecodingError);
}

TEST(BudgetRecords, ToMapSendsIdsAndAmountsOnly) {
  const BudgetUpdate update{{CategoryBudget{"12", "Rent", 500}, CategoryBudget{"7", std::nullopt, 0}}};
  EXPECT_EQ(update.count(), 2);
  // The description "Rent" is left out of the body, amounts are written as doubles (500 becomes
  // 500.0), and the expected text lists the keys in sorted order.
  EXPECT_EQ(platform::dumpJson(update.toMap()),
            R"({"budget":[{"budgeted_amount":500.0,"category_id":"12"},{"budgeted_amount":0.0,"category_id":"7"}]})");
  // An empty update still sends an empty budget array rather than omitting it.
  EXPECT_EQ(platform::dumpJson(BudgetUpdate{}.toMap()), R"({"budget":[]})");
}

TEST(BudgetRecords, DerivedMembersEqualityAndChanges) {
  const auto row = platform::decodeJson<CategoryBudgetSpend>(kRow);
  EXPECT_EQ(row.id(), "c1");
  // Changing only the nested icon makes the rows unequal and gives different hashes, so both
  // equality and hashing cover the nested category.
  CategoryBudgetSpend otherIcon = row;
  otherIcon.category.icon = "/g.png";
  EXPECT_NE(row, otherIcon);
  EXPECT_NE(std::hash<CategoryBudgetSpend>{}(row), std::hash<CategoryBudgetSpend>{}(otherIcon));
  // The tile's value is the spent amount 125.5, not the budgeted 500.
  const auto tile = asTile(row);
  EXPECT_EQ(tile->id().asString(), "c1");
  EXPECT_EQ(tile->value(), 125.5);
  EXPECT_EQ(tile->leadingImage(platform::ColorScheme::light), row.category.getIconUrl(platform::ColorScheme::light));

  // A null description decodes as absent and is not written back.
  const auto budget = platform::decodeJson<CategoryBudget>(R"({"category_id":"1","category_desc":null,"budgeted_amount":2})");
  EXPECT_FALSE(budget.categoryDesc);
  EXPECT_EQ(platform::encodeJsonString(budget), R"({"budgeted_amount":2.0,"category_id":"1"})");
  const CategoryBudget described{"1", "Rent", 2};
  // Passing std::nullopt for a field in the changes keeps the current value, so "Rent" stays.
  EXPECT_EQ(described.with({.categoryDesc = std::nullopt}).categoryDesc, "Rent");
}

}  // namespace
}  // namespace vesk
