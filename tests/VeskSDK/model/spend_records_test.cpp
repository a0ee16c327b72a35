/*
 * Checks the spend records decoded from the back end: first each record's coding rules through
 * test::checkRecordRules, then what each record reads as once decoded. A category spend reports
 * AED as its currency even when the document says otherwise, and turns into a tile and a
 * date-picker header. An all-category spend keeps absence and list order, and a brand spend builds
 * its image from mediaBaseUrl. A cashflow derives a difference, a loss flag and a three-part
 * summary sentence, and pictureAddress decides whether a root and a path make an address at all.
 */
#include <gtest/gtest.h>

#include "RecordRules.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/model/AllCategorySpend.hpp"
#include "VeskSDK/model/BrandSpend.hpp"
#include "VeskSDK/model/Cashflow.hpp"
#include "VeskSDK/model/RecordSettings.hpp"
#include "VeskSDK/core/Money.hpp"
#include "platform/ui/Environment.hpp"

namespace vesk {
namespace {

using platform::ColorScheme;
using Kind = platform::DecodingError::Kind;

// A full category-spend document reused by the rules check, by the all-category list and by the
// order test; the id value c1 starts at character 16, which is what replace(16, 2, "c2")
// overwrites.
const char* const kCategorySpend =
    R"({"category_id":"c1","category_desc":"Food","amount":250.5,"count":4,)"
    R"("category":{"categ_id":"c1","name":"Food","icon":"/f.png","icon_dark":"/fd.png"}})";
// A brand-spend document with every field set; the brand test below patches single keys of it.
const char* const kBrandSpend =
    R"({"brand_id":"b1","brand_name":"Acme","txn_count":3,"brand_logo":"acme.png","currency_code":"AED","amount":99})";

// Each call hands checkRecordRules a valid document, the keys it names as required, and
// substitutions of one key's value with the error path expected, plus the error kind where one is
// given.
TEST(SpendRecords, CodingRules) {
  // A fractional count must fail at count rather than be truncated, and a category object lacking
  // categ_id reports the nested path category.categ_id.
  test::checkRecordRules<CategorySpend>(
      {kCategorySpend,
       {"category_id", "category_desc", "amount", "count", "category"},
       {{"count", "4.5", "count"}, {"amount", R"("1")", "amount"}, {"category", "{}", "category.categ_id", Kind::keyNotFound}}});
  // Only txn_count and amount are listed as required; an array given for brand_logo is rejected at
  // its own key rather than read as absent.
  test::checkRecordRules<BrandSpend>(
      {kBrandSpend, {"txn_count", "amount"}, {{"txn_count", R"("3")", "txn_count"}, {"brand_logo", "[]", "brand_logo"}}});
  // No keys are required here, and an error inside the list reports the element index and the
  // field, as in spend[0].category_desc.
  test::checkRecordRules<AllCategorySpend>(
      {std::string(R"({"spend":[)") + kCategorySpend + R"(],"total_spend":250.5})",
       {},
       {{"spend", R"([{"category_id":"c"}])", "spend[0].category_desc", Kind::keyNotFound}}});
  // The two dates are plain strings; only the totals are required, and a quoted number for
  // total_income is rejected.
  test::checkRecordRules<Cashflow>(
      {R"({"total_spend":1200,"total_income":1000,"start_date":"2024-1-1","end_date":"2024-1-31"})",
       {"total_spend", "total_income"},
       {{"total_income", R"("1000")", "total_income"}}});
}

TEST(SpendRecords, CategorySpendKeepsAedAndReadsAsTileAndHeader) {
  const auto spend = platform::decodeJson<CategorySpend>(
      R"({"category_id":"c1","category_desc":"Food","amount":1,"count":4,"currency_code":"USD",)"
      R"("category":{"categ_id":"c1","name":"Food","icon":"/f.png"}})");
  // The document says USD, but the decoded currency is AED, so the code is not read from the
  // input.
  EXPECT_EQ(spend.currencyCode, "AED");
  // It is not written back either: the encoded object has no currency_code key.
  EXPECT_EQ(platform::encodeJson(spend).count("currency_code"), 0u);
  CategorySpend usd = spend;
  usd.currencyCode = "USD";
  // The field still takes part in equality, so a copy set to USD differs from the decoded record.
  EXPECT_NE(usd, spend);
  // An empty change set gives AED again instead of the copy's USD, so with does not carry a
  // changed currency over.
  EXPECT_EQ(usd.with({}).currencyCode, "AED");

  const auto tile = asTile(spend);
  EXPECT_EQ(tile->id().asString(), "c1");
  EXPECT_EQ(tile->title(), "Food");
  // The subtitle is the localized transaction-count text formatted with count, here 4.
  EXPECT_EQ(tile->subtitle(), trFormat("vesk_sdk_str_transaction_count", 4));
  EXPECT_EQ(tile->value(), 1);
  // The light icon is the category's icon path appended to categoryIconHost.
  EXPECT_EQ(tile->leadingImage(ColorScheme::light), std::string(categoryIconHost) + "/f.png");
  const auto header = asDatePickerHeader(spend);
  EXPECT_EQ(header->amount(), 1);
  // The header shows the amount in red with a subtitle but without an icon.
  EXPECT_EQ(header->icon(), std::nullopt);
  EXPECT_TRUE(header->showRed() && header->showAmount() && header->showSubtitle());
}

TEST(SpendRecords, AllCategorySpendKeepsOrderAndAbsence) {
  const auto all = platform::decodeJson<AllCategorySpend>(R"({"spend":null})");
  // A null spend list decodes as absent rather than empty, and the missing total_spend is absent
  // too.
  EXPECT_FALSE(all.spend);
  EXPECT_FALSE(all.totalSpend);
  // Two copies of kCategorySpend, the second with its id turned into c2, to show that decoding
  // keeps list order.
  const std::string two = std::string(R"({"spend":[)") + kCategorySpend + "," +
                          std::string(kCategorySpend).replace(16, 2, "c2") + "]}";
  const auto ordered = platform::decodeJson<AllCategorySpend>(two);
  // ASSERT stops the test before the indexing below could run on a shorter list.
  ASSERT_EQ(ordered.spend->size(), 2u);
  EXPECT_EQ((*ordered.spend)[0].categoryID, "c1");
  EXPECT_EQ((*ordered.spend)[1].categoryID, "c2");
}

// A picture address is the root followed by the path the back end sends, and only ever on the root's own scheme,
// host and port: a path that would move it elsewhere gives no address, so nothing is fetched.
TEST(RecordSettings, APictureAddressStaysOnItsRootsHost) {
  struct Case {
    const char* root;
    const char* path;
    const char* address;  // empty: refused
  };
  // The first three join root and path with or without a slash between them; the refused ones
  // would, once joined, change the host (through a user-info @, a dot lengthening the host name,
  // or a digit extending the port), add a port, or carry a blank. An empty path gives the root
  // itself, and an empty root refuses everything.
  const Case cases[] = {
      {"https://icons.bank.example", "/icons/food.svg", "https://icons.bank.example/icons/food.svg"},
      {"https://media.bank.example/media/", "acme.png", "https://media.bank.example/media/acme.png"},
      {"http://127.0.0.1:8642", "/media/1.svg", "http://127.0.0.1:8642/media/1.svg"},
      {"https://icons.bank.example", "@other.example/x.png", ""},
      {"https://icons.bank.example", ".other.example/x.png", ""},
      {"https://icons.bank.example", ":8443/x.png", ""},
      {"https://icons.bank.example", "", "https://icons.bank.example"},
      {"http://127.0.0.1:8642", "0/x.png", ""},
      {"https://media.bank.example/media/", "a b.png", ""},
      {"", "/x.png", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(pictureAddress(c.root, c.path), c.address) << c.root << " + " << c.path;

  // The records' own addresses go through it.
  Category category{.categID = "c1", .name = "Food", .icon = "@other.example/x.png"};
  // A category whose icon path would move the host gets the empty address from getIconUrl.
  EXPECT_EQ(category.getIconUrl(ColorScheme::light), "");
}

TEST(SpendRecords, BrandSpendImagesIdsAndHeader) {
  const std::string media(mediaBaseUrl);
  // Merges a JSON patch into kBrandSpend before decoding, so each case changes one key; under
  // merge-patch a null removes the key.
  const auto brand = [](const std::string& patch) {
    platform::Json document = platform::parseJson(kBrandSpend);
    document.merge_patch(platform::parseJson(patch));
    return platform::decodeJsonValue<BrandSpend>(document);
  };
  // An absent logo gives no image, an empty one gives mediaBaseUrl alone, and otherwise the logo
  // name is appended to it.
  EXPECT_EQ(brand(R"({"brand_logo":null})").leadingImage(ColorScheme::light), "");
  EXPECT_EQ(brand(R"({"brand_logo":""})").leadingImage(ColorScheme::dark), media);
  EXPECT_EQ(brand("{}").leadingImage(ColorScheme::dark), media + "acme.png");
  // An absent brand_id reads as the empty id, on the record and on its tile alike.
  EXPECT_EQ(brand(R"({"brand_id":null})").id(), "");
  EXPECT_EQ(asTile(brand(R"({"brand_id":null})"))->id().asString(), "");

  // With no transactions the header hides its subtitle, yet the subtitle text is still the count
  // text formatted with 0.
  const auto none = asDatePickerHeader(brand(R"({"txn_count":0})"));
  EXPECT_FALSE(none->showSubtitle());
  EXPECT_EQ(none->subtitle(), trFormat("vesk_sdk_str_transaction_count", 0));
  EXPECT_TRUE(asDatePickerHeader(brand("{}"))->showSubtitle());

  const BrandSpend empty = BrandSpend::emptyValue();
  // The empty value encodes only its two required keys, with zero amounts; all optional fields are
  // omitted.
  EXPECT_EQ(platform::encodeJsonString(empty), R"({"amount":0.0,"txn_count":0})");
}

TEST(SpendRecords, DatePickerHeaderAnswersWithItsFields) {
  // A header built field by field answers with the same values; without an icon its leading image
  // is empty.
  const auto header = asDatePickerHeader(DatePickerHeader{"Title", 5, "sub", std::nullopt, true, false, true});
  EXPECT_EQ(header->title(), "Title");
  EXPECT_EQ(header->icon(), std::nullopt);
  EXPECT_EQ(header->leadingImage(ColorScheme::dark), "");
  EXPECT_FALSE(header->showAmount());
}

TEST(CashflowRecord, DifferenceLossAndSummaryTexts) {
  struct Case {
    double spend, income, difference;
    bool loss;
  };
  // The difference is the income's magnitude minus the spend's, whatever their signs: 1000 − 1200
  // gives −200 for both spend signs, 800 − 500 gives 300. A negative difference is a loss, and 0.1
  // + 0.2 against 0.3 rounds to zero, so no loss is reported.
  const Case cases[] = {{1200, 1000, -200, true}, {-1200, 1000, -200, true}, {500, -800, 300, false},
                        {700, -700, 0, false},
                        {0.1 + 0.2, 0.3, 0, false}};  // to the cent: no loss of 0.00
  for (const Case& c : cases) {
    const Cashflow flow{c.spend, c.income, std::nullopt, std::nullopt};
    EXPECT_EQ(flow.difference(), c.difference);
    EXPECT_EQ(flow.signifiesLoss(), c.loss);
    // The summary is an opening, the absolute difference laid out as money in AED, and a closing,
    // each half chosen by the loss flag.
    const std::vector<std::string> expected = {
        tr(c.loss ? "vesk_sdk_str_you've_spent_" : "vesk_sdk_str_you've_earned_"),
        laidOutMoney(asMoney(std::abs(c.difference), tr("vesk_sdk_str_aed"), true)),
        tr(c.loss ? "vesk_sdk_str__more_than_you_have_earned" : "vesk_sdk_str__more_than_you_have_spent")};
    EXPECT_EQ(flow.summaryTexts(), expected) << c.spend << " " << c.income;
    // The sentence as shown: one blank between words and amount.
    std::string sentence;
    for (const std::string& part : flow.summaryTexts()) sentence += part;
    EXPECT_EQ(sentence.find("  "), std::string::npos) << sentence;
  }
  const Cashflow flow{-1200, 1000, std::nullopt, std::nullopt};
  // The expense header keeps the signed spend of −1200 and shows it in red with the amount and
  // without a subtitle.
  const DatePickerHeader expense = flow.expenseDatePickerHeader();
  EXPECT_EQ(expense.title, tr("vesk_sdk_str_expenses"));
  EXPECT_EQ(expense.amount, -1200);
  EXPECT_TRUE(expense.showRed && expense.showAmount && !expense.showSubtitle);
  EXPECT_EQ(flow.incomeDatePickerHeader().amount, 1000);

  // Setting endDate where it was absent makes the record differ, and a given totalSpend replaces
  // the old one.
  EXPECT_NE(flow, flow.with({.endDate = "2024-1-31"}));
  EXPECT_EQ(flow.with({.totalSpend = 3.0}).totalSpend, 3.0);
}

}  // namespace
}  // namespace vesk
