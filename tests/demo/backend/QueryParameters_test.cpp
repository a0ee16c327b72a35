/*
 * Checks the sample back end's query-text helpers against tables of inputs: percent decoding,
 * parsing of identifiers, dates and months, and QueryParameters, which reads repeated keys, flags
 * and pages and can rewrite one key. The free functions refuse input by returning an empty
 * optional, while QueryParameters refuses it by throwing an ApiError with status 400.
 */
#include "demo/backend/QueryParameters.hpp"

#include <gtest/gtest.h>

#include "demo/backend/ApiError.hpp"
#include "demo/backend/SampleCalendar.hpp"

namespace demo::backend {
namespace {

TEST(PercentDecode, DecodesOnceAndRefusesMalformedEscapes) {
  struct Case {
    const char* text;
    std::optional<std::string> decoded;
  };
  const Case cases[] = {
      {"cafe", "cafe"},
      {"caf%C3%A9%20bar", "caf\xC3\xA9 bar"},
      {"a+b", "a+b"},          // a plus sign is a plus sign
      {"%2541", "%41"},        // decoded once only
      {"%", std::nullopt},
      {"%4", std::nullopt},
      {"%G1", std::nullopt},
      {"%FF", std::nullopt},   // not UTF-8
      {"%C3", std::nullopt},   // truncated UTF-8
  };
  // The text is streamed into each failure, so a failing row names itself.
  for (const Case& c : cases) EXPECT_EQ(percentDecode(c.text), c.decoded) << c.text;
}

TEST(ParseIdentifier, AcceptsDigitsOnly) {
  EXPECT_EQ(parseIdentifier("42"), 42);
  EXPECT_EQ(parseIdentifier("0042"), 42);
  for (const char* bad : {"", "-1", "4a", "1 ", "1e3", "1234567890123456789"}) {
    EXPECT_EQ(parseIdentifier(bad), std::nullopt) << bad;
  }
}

TEST(QueryParameters, ReadsRepeatedKeysFlagsAndPages) {
  const auto query = QueryParameters::parse("category_id=1&category_id=7&is_spend=true&page=3&search=a%20b");
  EXPECT_EQ(query.values("category_id"), (std::vector<std::string>{"1", "7"}));
  EXPECT_TRUE(query.flag("is_spend"));
  EXPECT_FALSE(query.flag("is_income"));
  EXPECT_EQ(query.page(), 3);
  EXPECT_EQ(query.value("search"), "a b");
  // Replacing a key keeps the other keys in place, in their order and still percent-encoded; a key
  // that is not present is appended, as the next line shows.
  EXPECT_EQ(query.rawWith("page", "4"), "category_id=1&category_id=7&is_spend=true&page=4&search=a%20b");
  EXPECT_EQ(QueryParameters::parse("a=1").rawWith("page", "2"), "a=1&page=2");
}

TEST(QueryParameters, RefusesMalformedValuesWith400) {
  for (const char* query : {"search=%ZZ", "page=0", "page=two", "is_spend=yes"}) {
    try {
      // Both accessors are called too, so an error raised only when the page or the flag is read
      // still reaches the catch.
      const auto parsed = QueryParameters::parse(query);
      parsed.page();
      parsed.flag("is_spend");
      ADD_FAILURE() << query << " was accepted";
    } catch (const ApiError& error) {
      EXPECT_EQ(error.status(), 400) << query;
    }
  }
}

TEST(ParseDate, ReadsTheKitsPeriodTextInLatinAndArabicIndicDigits) {
  using namespace std::chrono;
  const Day march1 = sys_days(2024y / March / 1);
  EXPECT_EQ(parseDate("2024-3-1"), march1);
  EXPECT_EQ(parseDate("2024-03-01"), march1);
  EXPECT_EQ(parseDate("\xD9\xA2\xD9\xA0\xD9\xA2\xD9\xA4-\xD9\xA3-\xD9\xA1"), march1);  // ٢٠٢٤-٣-١
  // Refused: empty text, 30 February, a two-digit year, slashes, a missing day and trailing text.
  for (const char* bad : {"", "2024-2-30", "24-3-1", "2024/3/1", "2024-3", "2024-3-1x"}) {
    EXPECT_EQ(parseDate(bad), std::nullopt) << bad;
  }
  EXPECT_EQ(parseMonth("2026-03"), sys_days(2026y / March / 1));
  EXPECT_EQ(parseMonth("2026-13"), std::nullopt);
}

}  // namespace
}  // namespace demo::backend
