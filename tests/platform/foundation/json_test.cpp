/*
 * Tests mapping JSON onto records that declare a static `decode(const JsonDecoder&)` and an
 * `encode(JsonEncoder&)`, reached through `decodeJson`, `encodeJsonString` and `encodeJson`. A
 * parameterised suite edits one key of a valid document and checks the `DecodingError` kind and
 * its path, which uses dots for members and `[i]` for elements. It also checks that `what()`
 * begins with that path. Other tests cover documents that fail to parse, the compact encoded form,
 * a round trip, and non-finite numbers raising `EncodingError` with their path.
 */
#include "platform/foundation/Json.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

namespace {

using platform::DecodingError;
using platform::JsonDecoder;
using platform::JsonEncoder;
using Kind = DecodingError::Kind;

struct Category {
  std::string id;
  std::optional<std::string> name;

  // `require` refuses a missing key as `keyNotFound` and a null as `valueNotFound`. `optional`
  // maps both to `nullopt` but still refuses a value of the wrong type.
  static Category decode(const JsonDecoder& d) {
    return Category{d.require<std::string>("id"), d.optional<std::string>("name")};
  }
  // `encodeIfPresent` writes no key at all for `nullopt`.
  void encode(JsonEncoder& e) const {
    e.encode("id", id);
    e.encodeIfPresent("name", name);
  }
  bool operator==(const Category&) const = default;
};

// One record with a field of every kind, required and optional.
struct Sample {
  std::int64_t count = 0;
  double amount = 0;
  bool flag = false;
  std::string text;
  Category category;
  std::vector<Category> items;
  std::optional<std::int64_t> maybeCount;
  std::optional<double> maybeAmount;
  std::optional<bool> maybeFlag;
  std::optional<std::vector<std::string>> maybeTags;
  std::int32_t small = 0;

  static Sample decode(const JsonDecoder& d) {
    Sample s;
    s.count = d.require<std::int64_t>("count");
    s.amount = d.require<double>("amount");
    s.flag = d.require<bool>("flag");
    s.text = d.require<std::string>("text");
    s.category = d.require<Category>("category");
    s.items = d.require<std::vector<Category>>("items");
    s.maybeCount = d.optional<std::int64_t>("maybe_count");
    s.maybeAmount = d.optional<double>("maybe_amount");
    s.maybeFlag = d.optional<bool>("maybe_flag");
    s.maybeTags = d.optional<std::vector<std::string>>("maybe_tags");
    // `small` is read as optional and defaults to 0, since the base document has no such key. A
    // present value must still fit 32 bits.
    s.small = d.optional<std::int32_t>("small").value_or(0);
    return s;
  }
  void encode(JsonEncoder& e) const {
    e.encode("count", count);
    e.encode("amount", amount);
    e.encode("flag", flag);
    e.encode("text", text);
    e.encode("category", category);
    e.encode("items", items);
    e.encodeIfPresent("maybe_count", maybeCount);
    e.encodeIfPresent("maybe_amount", maybeAmount);
    // Unlike the other optionals, `maybe_flag` is written as null when empty rather than omitted,
    // as the encoding test's expected output shows.
    e.encodeOrNull("maybe_flag", maybeFlag);
    e.encodeIfPresent("maybe_tags", maybeTags);
    e.encode("small", small);
  }
};

// A valid document with one key replaced (or removed when `value` is empty).
std::string sampleWith(const std::string& key, const std::string& value) {
  // The base document has no optional keys and carries an "extra" member, which decoding ignores.
  platform::Json json = platform::parseJson(
      R"({"count":3,"amount":1.5,"flag":true,"text":"t","category":{"id":"c1","name":"Food"},)"
      R"("items":[{"id":"a"},{"id":"b","name":null}],"extra":{"ignored":[1,2]}})");
  // An empty value means "remove", so no case can set a key to an empty string.
  if (value.empty()) {
    json.erase(key);
  } else {
    json[key] = platform::parseJson(value);
  }
  return platform::dumpJson(json);
}

struct RuleCase {
  const char* name;
  const char* key;
  const char* value;  // "" removes the key
  bool ok;
  Kind kind;
  const char* path;
};

// Lets gtest print a failing parameter by its name instead of its raw bytes.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class JsonRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(JsonRules, DecodesOrFailsWithKindAndPath) {
  const RuleCase& c = GetParam();
  const std::string doc = sampleWith(c.key, c.value);
  if (c.ok) {
    EXPECT_NO_THROW(platform::decodeJson<Sample>(doc)) << doc;
    return;
  }
  try {
    platform::decodeJson<Sample>(doc);
    ADD_FAILURE() << "decoded " << doc;
  } catch (const DecodingError& error) {
    EXPECT_EQ(error.kind(), c.kind) << error.what();
    EXPECT_EQ(error.path(), c.path) << error.what();
    // `rfind(..., 0) == 0` is a starts-with test: the message must begin "path: ".
    EXPECT_EQ(std::string(error.what()).rfind(std::string(c.path) + ": ", 0), 0u) << error.what();
  }
}

// Integers accept whole floats and exponents (3.0, and 3e2 = 300) and the exact int64 extremes.
// One past the maximum, or 1e19, is a `typeMismatch`. Doubles accept integers, even ones beyond 64
// bits, while booleans, numbers and strings never stand in for each other. Null inside an array is
// `valueNotFound` at the element's own path.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonRules,
    ::testing::Values(
        RuleCase{"valid", "extra", "1", true, {}, ""},
        RuleCase{"requiredMissing", "count", "", false, Kind::keyNotFound, "count"},
        RuleCase{"requiredNull", "text", "null", false, Kind::valueNotFound, "text"},
        RuleCase{"stringForInt", "count", R"("3")", false, Kind::typeMismatch, "count"},
        RuleCase{"fractionForInt", "count", "3.5", false, Kind::typeMismatch, "count"},
        RuleCase{"wholeFloatForInt", "count", "3.0", true, {}, ""},
        RuleCase{"exponentForInt", "count", "3e2", true, {}, ""},
        RuleCase{"int64Max", "count", "9223372036854775807", true, {}, ""},
        RuleCase{"int64Min", "count", "-9223372036854775808", true, {}, ""},
        RuleCase{"aboveInt64", "count", "9223372036854775808", false, Kind::typeMismatch, "count"},
        RuleCase{"hugeFloatForInt", "count", "1e19", false, Kind::typeMismatch, "count"},
        RuleCase{"aboveInt32", "small", "2147483648", false, Kind::typeMismatch, "small"},
        RuleCase{"intForDouble", "amount", "7", true, {}, ""},
        RuleCase{"hugeIntForDouble", "amount", "18446744073709551616", true, {}, ""},
        RuleCase{"boolForDouble", "amount", "true", false, Kind::typeMismatch, "amount"},
        RuleCase{"numberForBool", "flag", "1", false, Kind::typeMismatch, "flag"},
        RuleCase{"stringForBool", "flag", R"("true")", false, Kind::typeMismatch, "flag"},
        RuleCase{"numberForString", "text", "1", false, Kind::typeMismatch, "text"},
        RuleCase{"arrayForObject", "category", "[]", false, Kind::typeMismatch, "category"},
        RuleCase{"nestedMissing", "category", R"({"name":"x"})", false, Kind::keyNotFound, "category.id"},
        RuleCase{"elementMissing", "items", R"([{"id":"a"},{"id":"b"},{"x":1}])", false, Kind::keyNotFound,
                 "items[2].id"},
        RuleCase{"elementNull", "items", R"([{"id":"a"},null])", false, Kind::valueNotFound, "items[1]"},
        RuleCase{"objectForArray", "items", "{}", false, Kind::typeMismatch, "items"},
        RuleCase{"optionalNull", "maybe_count", "null", true, {}, ""},
        RuleCase{"optionalWrongType", "maybe_count", R"("1")", false, Kind::typeMismatch, "maybe_count"},
        RuleCase{"optionalFraction", "maybe_count", "0.5", false, Kind::typeMismatch, "maybe_count"},
        RuleCase{"optionalBoolFromNumber", "maybe_flag", "0", false, Kind::typeMismatch, "maybe_flag"},
        RuleCase{"optionalArrayBadElement", "maybe_tags", R"(["a",2])", false, Kind::typeMismatch,
                 "maybe_tags[1]"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonParse, RejectsDocumentsThatAreNotJson) {
  // Each of these, including the empty document, must be `dataCorrupted` with an empty path. 1e400
  // lies beyond the largest double.
  const std::string truncated = R"({"id":"a)";
  const std::string badUtf8 = "{\"id\":\"\xC3\x28\"}";
  const std::string trailing = R"({"id":"a"} x)";
  const std::string comment = R"({"id":"a" /* c */})";
  const std::string overflow = R"({"id":"a","n":1e400})";
  for (const std::string& doc : {truncated, badUtf8, trailing, comment, overflow, std::string()}) {
    try {
      platform::decodeJson<Category>(doc);
      ADD_FAILURE() << "decoded " << doc;
    } catch (const DecodingError& error) {
      EXPECT_EQ(error.kind(), Kind::dataCorrupted) << doc;
      EXPECT_EQ(error.path(), "");
    }
  }
}

TEST(JsonParse, TopLevelArrayOfRecordsUsesIndexPaths) {
  try {
    // At the top level a path starts with the element index, with no leading dot.
    platform::decodeJson<std::vector<Category>>(R"([{"id":"a"},{"id":5}])");
    FAIL();
  } catch (const DecodingError& error) {
    EXPECT_EQ(error.path(), "[1].id");
    EXPECT_STREQ(error.what(), "[1].id: expected a string, found number");
  }
}

TEST(JsonEncode, WritesCompactJsonOmittingOrNullingAbsentOptionals) {
  Sample s;
  s.count = 2;
  s.amount = 5000;
  s.text = "ü/\"";
  s.category = Category{"c", std::nullopt};
  // Keys come out sorted, and a whole double keeps ".0" (5000.0). "ü" and "/" are written
  // unescaped, with only the quote escaped. Empty optionals are omitted except `maybe_flag`, which
  // is null.
  EXPECT_EQ(platform::encodeJsonString(s),
            R"({"amount":5000.0,"category":{"id":"c"},"count":2,"flag":false,"items":[],"maybe_flag":null,)"
            R"("small":0,"text":"ü/\""})");
}

TEST(JsonEncode, RoundTripKeepsEveryValue) {
  // The null "name" in items[1] decodes to `nullopt`, and the "extra" member is dropped, so
  // neither survives the round trip.
  const Sample s = platform::decodeJson<Sample>(sampleWith("maybe_tags", R"(["x","y"])"));
  const Sample back = platform::decodeJson<Sample>(platform::encodeJsonString(s));
  EXPECT_EQ(back.count, 3);
  EXPECT_EQ(back.amount, 1.5);
  EXPECT_EQ(back.category, (Category{"c1", "Food"}));
  EXPECT_EQ(back.items, (std::vector<Category>{{"a", std::nullopt}, {"b", std::nullopt}}));
  EXPECT_EQ(back.maybeTags, (std::vector<std::string>{"x", "y"}));
}

TEST(JsonEncode, NonFiniteNumberIsAnErrorWithItsPath) {
  Sample s;
  s.items = {Category{"a", std::nullopt}};
  // A NaN inside an optional still fails the encode, and the error's path names that key.
  s.maybeAmount = std::numeric_limits<double>::quiet_NaN();
  try {
    platform::encodeJsonString(s);
    FAIL();
  } catch (const platform::EncodingError& error) {
    EXPECT_EQ(error.path(), "maybe_amount");
  }
  EXPECT_THROW(platform::encodeJson(std::vector<double>{1.0, INFINITY}), platform::EncodingError);
}

}  // namespace

namespace {

TEST(JsonDump, RefusesNonFiniteNumbersAndInvalidUtf8) {
  // An array of two objects, with the NaN in the second, gives the path "budget[1].amount".
  platform::Json body = {{"budget", {{{"amount", 1.0}}, {{"amount", NAN}}}}};
  try {
    platform::dumpJson(body);
    FAIL();
  } catch (const platform::EncodingError& error) {
    EXPECT_EQ(error.path(), "budget[1].amount");
  }
  EXPECT_THROW(platform::dumpJson(platform::Json("\xC3\x28")), platform::EncodingError);
  // A whole double is dumped with ".0" and an integer without it.
  EXPECT_EQ(platform::dumpJson(platform::Json{{"a", 5000.0}, {"b", {1, 2}}}), R"({"a":5000.0,"b":[1,2]})");
}

}  // namespace
