/*
 * Checks the transaction records: a VeskTransaction decoded from a full document patched one key
 * at a time, its category and review, the paged response envelope around lists, and the body a
 * TransactionUpdate sends. The coding rules go through test::checkRecordRules. The other tests
 * read the decoded record: the review-status text and chip colours taken from the configuration's
 * light transaction-detail colours, the leading image, whether the date carries a time, and
 * equality and hashing over canonical text. The update tests pin down the precedence by which
 * fields map to request keys.
 */
#include <gtest/gtest.h>

#include "RecordRules.hpp"
#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/ColorUtilities.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/model/RecordSettings.hpp"
#include "VeskSDK/model/TransactionTag.hpp"
#include "VeskSDK/model/TransactionUpdate.hpp"
#include "VeskSDK/model/VeskResponse.hpp"
#include "VeskSDK/model/VeskTransaction.hpp"
#include "platform/ui/Environment.hpp"

namespace vesk {
namespace {

using platform::ColorScheme;
using Kind = platform::DecodingError::Kind;

// A category with both icons and a factor, used both as the transaction's category and as its
// suggested category.
const char* const kCategory = R"({"categ_id":"c7","name":"Food","factor":1.5,"icon":"/i/food.png","icon_dark":"/i/food-d.png"})";

// A transaction document with every field set, including the review, the tags and both categories.
std::string transactionDocument() {
  return std::string(R"({"id":42,"global_tx_id":"g-42","raw_description":"CARREFOUR 123","category_id":"c7",)") +
         R"("brand_name":"Carrefour","brand_logo":"carrefour.png","currency_code":"AED","amount":-120.5,)" +
         R"("rounded_amount":121,"transaction_date":"2024-03-05","user_note":"weekly shop","is_brand_valid":true,)" +
         R"("is_logo_valid":true,"user_edited_brand_name":"Carrefour City","is_category_valid":false,)" +
         R"("user_edited_category_id":"c9","tags":["food","family"],)" +
         R"("review":{"status":"in_progress","report_open_date":"2024-03-06","report_close_date":"2024-03-07"},)" +
         R"("category":)" + kCategory + R"(,"suggested_category":)" + kCategory + "}";
}

// Decodes the full document after a JSON merge patch, so each test changes only what it names; a
// null in the patch removes that key.
VeskTransaction transaction(const std::string& patch = "{}") {
  platform::Json document = platform::parseJson(transactionDocument());
  document.merge_patch(platform::parseJson(patch));
  return platform::decodeJsonValue<VeskTransaction>(document);
}

TEST(TransactionRecords, CodingRules) {
  // The id must be an integer that fits 64 bits: a fraction, a quoted number and one past the
  // largest signed 64-bit value all fail at id. The review status must match its spelling exactly,
  // so a capital letter or a blank is corrupted data while a number is a type error; a bad tag
  // reports its index.
  test::checkRecordRules<VeskTransaction>(
      {transactionDocument(),
       {"id", "global_tx_id", "raw_description", "category_id", "amount", "transaction_date", "is_brand_valid",
        "is_logo_valid", "is_category_valid", "category"},
       {{"id", "42.5", "id"},
        {"id", R"("42")", "id"},
        {"id", "9223372036854775808", "id"},
        {"amount", R"("1")", "amount"},
        {"amount", "true", "amount"},
        {"is_brand_valid", "1", "is_brand_valid"},
        {"tags", R"(["a",1])", "tags[1]"},
        {"tags", R"("a")", "tags"},
        {"review", R"({"status":"In_progress"})", "review.status", Kind::dataCorrupted},
        {"review", R"({"status":"in progress"})", "review.status", Kind::dataCorrupted},
        {"review", R"({"status":3})", "review.status"},
        {"category", R"({"name":"Food"})", "category.categ_id", Kind::keyNotFound},
        {"category", R"({"categ_id":"c","name":null})", "category.name", Kind::valueNotFound},
        {"suggested_category", R"({"categ_id":"c","name":"n","factor":"x"})", "suggested_category.factor"}}});
  // Only categ_id and name are required, and a non-numeric factor fails at its own key.
  test::checkRecordRules<Category>({kCategory, {"categ_id", "name"}, {{"factor", "[]", "factor"}}});
  // A review with every key present and none of them required decodes cleanly.
  test::checkRecordRules<Review>(
      {R"({"status":"closed","report_open_date":"a","report_close_date":"b"})", {}, {}});
}

TEST(TransactionRecords, EnvelopeOfAPage) {
  // A page envelope around two copies of the full transaction.
  const std::string page = R"({"message":"ok","next":"","count":2,"data":[)" + transactionDocument() + "," +
                           transactionDocument() + "]}";
  const auto response = platform::decodeJson<VeskResponse<std::vector<VeskTransaction>>>(page);
  ASSERT_TRUE(response.data);
  EXPECT_EQ(response.data->size(), 2u);
  EXPECT_EQ(response.next, "");  // present, even empty: another page follows
  EXPECT_EQ(response.count, 2);

  // One bad transaction fails the whole page, with its path.
  platform::Json broken = platform::parseJson(page);
  // Removing the category from the second element only is enough to make the whole decode throw.
  broken["data"][1].erase("category");
  try {
    platform::decodeJsonValue<VeskResponse<std::vector<VeskTransaction>>>(broken);
    // Reached only if decoding did not throw.
    FAIL();
  } catch (const platform::DecodingError& error) {
    // The error path runs from the envelope through the list index to the missing key.
    EXPECT_EQ(error.path(), "data[1].category");
  }
}

TEST(TransactionRecords, EnvelopeRules) {
  // Only message is required; count must be an integer, data a list and next a string.
  test::checkRecordRules<VeskResponse<std::vector<std::string>>>(
      {R"({"data":["a"],"message":"ok","next":"n","previous":"p","count":3})",
       {"message"},
       {{"count", R"("3")", "count"},
        {"count", "3.5", "count"},
        {"data", R"({"a":1})", "data"},
        {"next", "1", "next"}}});
  const auto empty = platform::decodeJson<VeskResponse<std::vector<VeskTransaction>>>(R"({"message":"m","data":[]})");
  ASSERT_TRUE(empty.data);
  EXPECT_TRUE(empty.data->empty());
  // The empty list stays present and is encoded, while the absent next, previous and count are
  // left out.
  EXPECT_EQ(platform::encodeJsonString(empty), R"({"data":[],"message":"m"})");
  EXPECT_FALSE(
      platform::decodeJson<VeskResponse<std::vector<VeskTransaction>>>(R"({"message":"m","data":null})").data);
  // Without message the envelope cannot be decoded.
  EXPECT_THROW(platform::decodeJson<VeskResponse<std::vector<VeskTransaction>>>(R"({"data":[]})"),
               platform::DecodingError);
  // The changes set message and count and keep the data that was there.
  const auto changed = empty.with({.message = "n", .count = 4});
  EXPECT_EQ(changed.message, "n");
  EXPECT_EQ(changed.count, 4);
  EXPECT_TRUE(changed.data);
}

TEST(TransactionRecords, ReviewStatusTextsAndChipColours) {
  struct Case {
    const char* review;
    std::optional<std::string> text;
    const char* textColor;
    const char* bgColor;
  };
  // A missing or empty review shows no text but still takes the reported colours; pending, in
  // progress and reported all read as reported, while closed and updated have their own texts and
  // pairs.
  const Case cases[] = {
      {"null", std::nullopt, "#100000", "#200000"},
      {"{}", std::nullopt, "#100000", "#200000"},
      {R"({"status":"closed"})", tr("vesk_sdk_str_closed"), "#300000", "#400000"},
      {R"({"status":"reported"})", tr("vesk_sdk_str_reported"), "#100000", "#200000"},
      {R"({"status":"pending"})", tr("vesk_sdk_str_reported"), "#100000", "#200000"},
      {R"({"status":"in_progress"})", tr("vesk_sdk_str_reported"), "#100000", "#200000"},
      {R"({"status":"updated"})", tr("vesk_sdk_str_updated"), "#500000", "#600000"},
  };
  const auto config = Config::makeDefault();
  // The reference points into the configuration itself, so the distinct hex values set below let
  // each case show which colour pair the transaction read.
  auto& colors = *config->txDetailColors(ColorScheme::light);
  colors.reportedText = "#100000";
  colors.reportedBg = "#200000";
  colors.closedText = "#300000";
  colors.closedBg = "#400000";
  colors.updatedText = "#500000";
  colors.updatedBg = "#600000";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.review);
    platform::Json document = platform::parseJson(transactionDocument());
    // The review is replaced outright instead of merge-patched, so a null stays a null review
    // rather than removing the key.
    document["review"] = platform::parseJson(c.review);
    const auto t = platform::decodeJsonValue<VeskTransaction>(document);
    EXPECT_EQ(t.reviewStatus(), c.text);
    EXPECT_EQ(t.reviewStatusColor(*config, ColorScheme::light), colorFromHex(c.textColor));
    EXPECT_EQ(t.reviewStatusBgColor(*config, ColorScheme::light), colorFromHex(c.bgColor));
  }
  colors.reportedText = "";
  // An empty hex for the text colour gives a clear colour rather than an error.
  EXPECT_EQ(transaction().reviewStatusColor(*config, ColorScheme::light), platform::Color::clear);
}

TEST(TransactionRecords, LeadingImageHasTimeAndIcons) {
  const std::string media(mediaBaseUrl);
  const std::string placeholder = media + "no-image-provided.img";
  EXPECT_EQ(transaction().leadingImage(ColorScheme::dark), media + "carrefour.png");
  // A null or empty logo falls back to the placeholder file under mediaBaseUrl.
  EXPECT_EQ(transaction(R"({"brand_logo":null})").leadingImage(ColorScheme::light), placeholder);
  EXPECT_EQ(transaction(R"({"brand_logo":""})").leadingImage(ColorScheme::light), placeholder);

  // Only the full timestamp with seconds, a fraction and upper-case T and Z counts as having a
  // time; a plain date, a time without seconds and lower-case separators do not.
  const std::pair<const char*, bool> dates[] = {{"2024-03-05T10:20:30.123456Z", true},
                                                {"2024-03-05", false},
                                                {"2024-03-05T10:20", false},
                                                {"2024-03-05t10:20z", false}};
  for (const auto& [date, hasTime] : dates) {
    EXPECT_EQ(transaction(std::string(R"({"transaction_date":")") + date + "\"}").hasTime(), hasTime) << date;
  }

  const Category lightOnly = platform::decodeJson<Category>(R"({"categ_id":"c","name":"n","icon":"/a.png"})");
  // Without icon_dark the dark address is the host alone and does not fall back to the light icon.
  EXPECT_EQ(lightOnly.getIconUrl(ColorScheme::dark), std::string(categoryIconHost));
  EXPECT_EQ(lightOnly.getIconUrl(ColorScheme::light), std::string(categoryIconHost) + "/a.png");

  const auto tile = asTile(transaction());
  // The tile's id is the numeric id written as text, and its value is the signed amount.
  EXPECT_EQ(tile->id().asString(), "42");
  EXPECT_EQ(tile->value(), -120.5);
  EXPECT_EQ(tile->leadingImage(ColorScheme::light), media + "carrefour.png");
}

TEST(TransactionRecords, EqualityHashingAndChanges) {
  const VeskTransaction a = transaction();
  EXPECT_EQ(a, transaction());
  EXPECT_EQ(std::hash<VeskTransaction>{}(a), std::hash<VeskTransaction>{}(transaction()));
  // Changing only the category factor, with the other category fields merged in unchanged, is
  // enough to make two transactions differ.
  EXPECT_NE(a, transaction(R"({"category":{"factor":2}})"));
  // Texts compare canonically: a composed and a decomposed accent are the same note.
  EXPECT_EQ(transaction(R"({"user_note":"caf\u00e9"})"), transaction(R"({"user_note":"cafe\u0301"})"));

  // No changes give an equal record; given fields replace their values, an empty tag list
  // included, and the rest such as brandName stay.
  EXPECT_EQ(a.with({}), a);
  const VeskTransaction b = a.with({.amount = 5.0, .tags = std::vector<std::string>{}});
  EXPECT_EQ(b.amount, 5.0);
  EXPECT_EQ(b.tags, std::vector<std::string>{});
  EXPECT_EQ(b.brandName, a.brandName);

  const TransactionTag tag{"t1", "Food"};
  EXPECT_EQ(tag, (TransactionTag{"t1", "Food"}));
  // Tag equality is case-sensitive in the name.
  EXPECT_NE(tag, (TransactionTag{"t1", "food"}));
}

TEST(TransactionUpdateBody, MapFollowsThePrecedenceRules) {
  struct Case {
    const char* name;
    TransactionUpdate update;
    const char* body;
  };
  // An edited brand name forces is_brand_valid to false; an edited category id forces
  // is_category_valid to false and wins over the name, which is sent only without an id. With no
  // edits the flags pass through as given, empty note and tags are still sent, and absent fields,
  // id included, are left out.
  const Case cases[] = {
      {"empty", {}, "{}"},
      {"noteAndTags",
       {.id = 7, .note = "hi", .tags = std::vector<std::string>{"a", "b"}},
       R"({"id":7,"tags":["a","b"],"user_note":"hi"})"},
      {"brandNameWins",
       {.id = 7, .isBrandValid = true, .userEditedBrandName = "Acme"},
       R"({"id":7,"is_brand_valid":false,"user_edited_brand_name":"Acme"})"},
      {"categoryIdWinsOverName",
       {.id = 7, .isCategoryValid = true, .userEditedCategoryId = "c9", .userEditedCategoryName = "Mine"},
       R"({"id":7,"is_category_valid":false,"user_edited_category_id":"c9"})"},
      {"categoryName",
       {.isCategoryValid = true, .userEditedCategoryName = "Mine"},
       R"({"is_category_valid":false,"user_edited_category_name":"Mine"})"},
      {"threeFlags",
       {.id = 7, .isBrandValid = true, .isLogoValid = true, .isCategoryValid = true},
       R"({"id":7,"is_brand_valid":true,"is_category_valid":true,"is_logo_valid":true})"},
      {"emptyValuesAreSent",
       {.note = "", .tags = std::vector<std::string>{}},
       R"({"tags":[],"user_note":""})"},
  };
  for (const Case& c : cases) {
    // The expected bodies list their keys alphabetically, as the dump writes them.
    EXPECT_EQ(platform::dumpJson(c.update.map()), c.body) << c.name;
  }
}

TEST(TransactionUpdateBody, OwnCodingWritesNoteUnderNote) {
  const TransactionUpdate update{.id = 7, .note = "hi"};
  // Its own encoding writes the note under note, not under user_note as map does, and decoding
  // that output gives back an equal update.
  EXPECT_EQ(platform::encodeJsonString(update), R"({"id":7,"note":"hi"})");
  EXPECT_EQ(platform::decodeJson<TransactionUpdate>(platform::encodeJsonString(update)), update);
  // No keys are required, and 0 is not accepted as a boolean.
  test::checkRecordRules<TransactionUpdate>(
      {R"({"id":1,"is_brand_valid":true,"is_logo_valid":false,"user_edited_brand_name":"b","is_category_valid":true,)"
       R"("user_edited_category_id":"c","user_edited_category_name":"n","note":"x","tags":["t"]})",
       {},
       {{"is_logo_valid", "0", "is_logo_valid"}}});
  // Doubly optional changes: given as absent clears, not given keeps.
  EXPECT_EQ(update.with({.note = cleared<std::string>()}).note, std::nullopt);
  // An empty change set keeps the existing note.
  EXPECT_EQ(update.with({}).note, "hi");
}

}  // namespace
}  // namespace vesk
