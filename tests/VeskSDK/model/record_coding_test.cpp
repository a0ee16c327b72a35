/*
 * Tests the record coding helpers: decoding from bytes, text and files in a chosen text encoding,
 * and encoding back. It also covers canonical text equality with matching hashes, the null-only
 * JSONNull type, and whole-text integer parsing of identifiers. The fixed summary document has all
 * four required summary keys.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <unordered_set>

#include "VeskSDK/model/BudgetSummary.hpp"
#include "VeskSDK/model/EitherIntOrString.hpp"
#include "VeskSDK/model/JSONNull.hpp"
#include "VeskSDK/core/RecordCoding.hpp"
#include "VeskSDK/model/TransactionTag.hpp"

namespace vesk {
namespace {

const char* const kSummary =
    R"({"budgeted_amount":1000,"spent_amount":250,"expected_spend_value":300,"expected_spend_percent":30})";

TEST(RecordCoding, ConvenienceMembers) {
  // The same document decodes to equal records from bytes, from ASCII text and from its own
  // re-encoding; UTF-8 text equals the encoded bytes.
  const auto summary = fromData<BudgetSummary>(kSummary);
  EXPECT_EQ(summary.budgetedAmount, 1000);
  EXPECT_EQ(fromString<BudgetSummary>(kSummary, TextEncoding::ascii), summary);
  EXPECT_EQ(fromData<BudgetSummary>(jsonData(summary)), summary);
  EXPECT_EQ(jsonString(summary, TextEncoding::utf8), jsonData(summary));

  // Non-ASCII text under ASCII encoding fails with a RecordError in domain "JSONDecoding" with
  // code 0, not with a decoding error.
  try {
    fromString<BudgetSummary>("{\"note\":\"caf\u00e9\"}", TextEncoding::ascii);
    FAIL();
  } catch (const RecordError& error) {
    EXPECT_EQ(error.domain(), "JSONDecoding");
    EXPECT_EQ(error.code(), 0);
  }
  // A document missing required keys fails as a DecodingError, unlike the encoding failure above.
  EXPECT_THROW(fromData<BudgetSummary>(R"({"budgeted_amount":1})"), platform::DecodingError);
}

TEST(RecordCoding, TextEncodings) {
  // Latin-1 holds é as one byte but has no byte for the euro sign. ASCII rejects é, and the lone
  // Latin-1 byte for é is not valid UTF-8.
  EXPECT_EQ(bytesInEncoding("caf\u00e9", TextEncoding::isoLatin1), std::string("caf\xE9"));
  EXPECT_EQ(bytesInEncoding("\u20ac", TextEncoding::isoLatin1), std::nullopt);
  EXPECT_EQ(textFromBytes("caf\u00e9", TextEncoding::ascii), std::nullopt);
  EXPECT_EQ(textFromBytes("caf\xE9", TextEncoding::isoLatin1), "caf\u00e9");
  EXPECT_EQ(textFromBytes("caf\xE9", TextEncoding::utf8), std::nullopt);
}

TEST(RecordCoding, FromURLReadsFilesWhole) {
  // The space in the file name checks that a file URL with "%20" reaches the same file as the
  // plain path.
  const std::string path = ::testing::TempDir() + "summary record.json";
  std::ofstream(path) << kSummary;
  EXPECT_EQ(fromURL<BudgetSummary>(path).spentAmount, 250);
  std::string url = "file://" + path;
  url.replace(url.find(' '), 1, "%20");
  EXPECT_EQ(fromURL<BudgetSummary>(url).spentAmount, 250);
  std::remove(path.c_str());
  // Once the file is gone, reading it fails with RecordError; an https address fails the same way.
  EXPECT_THROW(fromURL<BudgetSummary>(path), RecordError);
  EXPECT_THROW(fromURL<BudgetSummary>("https://bank.example/summary.json"), RecordError);
}

TEST(RecordCoding, EqualityIsCanonicalAndHashingAgrees) {
  // Composed and decomposed é compare equal and hash alike, and so do the Kelvin sign and "K". The
  // set therefore holds two tags, not three.
  const TransactionTag composed{"t", "caf\u00e9"};
  const TransactionTag decomposed{"t", "cafe\u0301"};
  EXPECT_EQ(composed, decomposed);
  EXPECT_EQ(std::hash<TransactionTag>{}(composed), std::hash<TransactionTag>{}(decomposed));
  const TransactionTag kelvin{"\u212A", "x"};
  EXPECT_EQ(kelvin, (TransactionTag{"K", "x"}));
  EXPECT_EQ(std::hash<TransactionTag>{}(kelvin), std::hash<TransactionTag>{}(TransactionTag{"K", "x"}));
  EXPECT_NE(composed, (TransactionTag{"t", "cafe"}));
  std::unordered_set<TransactionTag> tags{composed, decomposed, TransactionTag{"u", "x"}};
  EXPECT_EQ(tags.size(), 2u);
}

TEST(RecordCoding, JSONNullTakesNullOnly) {
  // JSONNull decodes only from null, encodes as null and always hashes to 0. Numbers and strings
  // fail with a type mismatch and a fixed detail text.
  EXPECT_EQ(platform::decodeJson<JSONNull>("null"), JSONNull{});
  EXPECT_EQ(platform::encodeJsonString(std::vector<JSONNull>{JSONNull{}}), "[null]");
  EXPECT_EQ(std::hash<JSONNull>{}(JSONNull{}), 0u);
  for (const char* document : {"1", R"("x")"}) {
    try {
      platform::decodeJson<JSONNull>(document);
      FAIL() << document;
    } catch (const platform::DecodingError& error) {
      EXPECT_EQ(error.kind(), platform::DecodingError::Kind::typeMismatch);
      EXPECT_EQ(error.detail(), "Wrong type for JSONNull");
    }
  }
}

TEST(RecordIdentifiers, AsIntAndEitherIntOrString) {
  // Only a whole decimal text with at most one leading sign that fits in 64 bits parses. Decimals,
  // spaces, lone signs, hex and one past the maximum all give 0.
  const std::pair<const char*, std::int64_t> cases[] = {
      {"42", 42}, {"-7", -7}, {"+7", 7}, {"4.2", 0}, {"9223372036854775807", 9223372036854775807},
      {"9223372036854775808", 0}, {"", 0}, {" 42", 0}, {"42 ", 0}, {"+", 0}, {"-", 0}, {"+-1", 0}, {"0x1A", 0}};
  for (const auto& [text, value] : cases) EXPECT_EQ(asInt(text), value) << text;

  EXPECT_EQ(EitherIntOrString(std::int64_t{-15}).asString(), "-15");
  EXPECT_EQ(EitherIntOrString("abc").asString(), "abc");
  EXPECT_EQ(EitherIntOrString("12").asInt(), 12);
  // The text "12" and the integer 12 stay unequal even though the text parses to 12.
  EXPECT_NE(EitherIntOrString("12"), EitherIntOrString(std::int64_t{12}));
}

}  // namespace
}  // namespace vesk
