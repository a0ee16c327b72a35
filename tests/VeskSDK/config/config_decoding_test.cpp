// Strict decoding of the VeskConfig document: every key required but the component sections, exact key names,
// types checked, fractions refused in integer fields, unknown keys ignored.

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "ConfigFixtures.hpp"

namespace vesk {
namespace {

using platform::Json;
using testing::decodeConfig;
using testing::defaultDocument;

// remove deletes the key at the pointer; set writes the case's value there, adding the key if it
// is absent.
enum class Edit { remove, set };

// pointer is a JSON pointer into the default document, value is read only for Edit::set, and
// decodes is the expected outcome for the whole document.
struct DecodingCase {
  const char* name;
  const char* pointer;
  Edit edit;
  Json value;
  bool decodes;
};

void PrintTo(const DecodingCase& c, std::ostream* os) { *os << c.name; }

// Gives the default document with exactly one edit, so a rejection can only come from that edit.
Json edited(const DecodingCase& c) {
  Json document = defaultDocument();
  const Json::json_pointer pointer(c.pointer);
  if (c.edit == Edit::remove) {
    // Erasing has to go through the parent object, e.g. "/global/assets/arrow-left" erases key
    // "arrow-left" from "/global/assets"; at() throws if the parent path does not exist.
    document.at(pointer.parent_pointer()).erase(pointer.back());
  } else {
    // operator[] with a pointer adds the missing key, which lets cases set keys the default lacks,
    // such as "sparkle".
    document[pointer] = c.value;
  }
  return document;
}

class ConfigDecoding : public ::testing::TestWithParam<DecodingCase> {};

// Decoding either yields a Config or throws platform::DecodingError; no partial result is checked.
TEST_P(ConfigDecoding, AcceptsOrRejectsTheWholeDocument) {
  const DecodingCase& c = GetParam();
  const Json document = edited(c);
  if (c.decodes) {
    EXPECT_NO_THROW(decodeConfig(document)) << c.name;
  } else {
    EXPECT_THROW(decodeConfig(document), platform::DecodingError) << c.name;
  }
}

// Rules read from the table: inside any present section every key is required; integer fields
// accept 14.0 but refuse 14.5, while padding and stroke width take fractions; the
// component-specific object may be empty but not missing or null; brand-list takes any value, null
// included; unknown keys are skipped; segment colours must be an array of texts.
const DecodingCase kCases[] = {
    {"meta missing", "/meta", Edit::remove, nullptr, false},
    {"meta version missing", "/meta/version", Edit::remove, nullptr, false},
    {"global assets missing", "/global/assets", Edit::remove, nullptr, false},
    {"unused asset key missing", "/global/assets/arrow-left", Edit::remove, nullptr, false},
    {"asset given as a number", "/global/assets/filter", Edit::set, 3, false},
    {"empty asset name", "/global/assets/filter", Edit::set, "", true},
    {"structure switch missing", "/global/structure/use-native-switch", Edit::remove, nullptr, false},
    {"structure switch as number", "/global/structure/use-native-switch", Edit::set, 1, false},
    {"structure switch as text", "/global/structure/use-native-switch", Edit::set, "true", false},
    {"palette colour null", "/global/palette/light/primary", Edit::set, nullptr, false},
    {"dark switch-color missing", "/global/palette/dark/switch-color", Edit::remove, nullptr, false},
    {"unknown palette key", "/global/palette/light/sparkle", Edit::set, "#FFFFFF", true},
    {"unknown key beside ignore-dark-mode", "/global/palette/tint", Edit::set, true, true},
    {"typography summary missing", "/global/typography/summary", Edit::remove, nullptr, false},
    {"weight as text", "/global/typography/h0/weight", Edit::set, "600", false},
    {"fractional size", "/global/typography/body/size", Edit::set, 14.5, false},
    {"whole size written with a fraction part", "/global/typography/body/size", Edit::set, 14.0, true},
    {"fractional button radius", "/global/buttons/radius", Edit::set, 70.5, false},
    {"fractional button border", "/global/buttons/border", Edit::set, 1.5, false},
    {"integer button padding", "/global/buttons/vertical-padding", Edit::set, 12, true},
    {"fractional button padding", "/global/buttons/vertical-padding", Edit::set, 12.25, true},
    {"shadow offset-x missing", "/global/cards/shadow/offset-x", Edit::remove, nullptr, false},
    {"negative shadow offset", "/global/cards/shadow/offset-y", Edit::set, -2, true},
    {"fractional card radius", "/global/cards/radius-small", Edit::set, 10.5, false},
    {"integer tile width", "/global/tiles/icon-width", Edit::set, 32, true},
    {"search field without prepend-search-icon", "/global/searchfields/prepend-search-icon", Edit::remove, nullptr,
     false},
    {"text field with prepend-search-icon", "/global/textfields/prepend-search-icon", Edit::set, true, true},
    {"focused-background missing", "/global/textfields/theme/dark/focused-background", Edit::remove, nullptr, false},
    {"date-range structure missing", "/global/date-range-button/structure", Edit::remove, nullptr, false},
    {"date-range foreground missing", "/global/date-range-button/theme/light/foreground", Edit::remove, nullptr, false},
    {"component-specific missing", "/component-specific", Edit::remove, nullptr, false},
    {"component-specific empty", "/component-specific", Edit::set, Json::object(), true},
    {"component-specific null", "/component-specific", Edit::set, nullptr, false},
    {"brand-list as number", "/component-specific/brand-list", Edit::set, 5, true},
    {"brand-list as text", "/component-specific/brand-list", Edit::set, "x", true},
    {"brand-list with keys", "/component-specific/brand-list", Edit::set, Json{{"a", 1}}, true},
    {"brand-list null", "/component-specific/brand-list", Edit::set, nullptr, true},
    {"cashflow without round cap", "/component-specific/cashflow/structure/chart-round-stroke-cap", Edit::remove,
     nullptr, false},
    {"stroke width as text", "/component-specific/cashflow/structure/chart-stroke-width", Edit::set, "10", false},
    {"stroke width as integer", "/component-specific/cashflow/structure/chart-stroke-width", Edit::set, 12, true},
    {"transaction-detail with structure only", "/component-specific/transaction-detail/theme", Edit::remove, nullptr,
     false},
    {"max-tag-length as text", "/component-specific/transaction-detail/structure/max-tag-length", Edit::set, "12",
     false},
    {"max-tag-length fractional", "/component-specific/transaction-detail/structure/max-tag-length", Edit::set, 12.5,
     false},
    {"segment colours as text", "/component-specific/category-spend-chart/theme/light/segment-colors", Edit::set,
     "#102D2A", false},
    {"segment colours with a number", "/component-specific/category-spend-chart/theme/light/segment-colors", Edit::set,
     Json::array({"#102D2A", 1}), false},
    {"segment colours empty", "/component-specific/category-spend-chart/theme/light/segment-colors", Edit::set,
     Json::array(), true},
    {"trend section incomplete", "/component-specific/brand-trend/structure/use-card-chart", Edit::remove, nullptr,
     false},
    {"increment as text", "/component-specific/category-spend-list/category-budget-increment", Edit::set, "50", false},
};

// Spaces and hyphens become underscores, e.g. "meta missing" becomes "meta_missing", because gtest
// names allow only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Keys, ConfigDecoding, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DecodingCase>& info) {
                           std::string name = info.param.name;
                           for (char& ch : name) {
                             // The cast keeps isalnum away from negative char values, for which
                             // its behaviour is undefined.
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

// The camelCase copy is not read as the section, so the required hyphenated key counts as missing
// and the document fails: names must match exactly.
TEST(ConfigDecodingRoot, KeysInAnotherFormAreNotRecognised) {
  Json document = defaultDocument();
  document["componentSpecific"] = document["component-specific"];
  document.erase("component-specific");
  EXPECT_THROW(decodeConfig(document), platform::DecodingError);
}

TEST(ConfigDecodingRoot, BytesThatAreNotAConfigurationAreRejected) {
  // 100000 nested opening brackets: the decoder must report a DecodingError rather than run out of
  // stack.
  const std::string nested(100000, '[');
  // Raw bytes go through decodeJson: an empty object, an array at the root, truncated text,
  // unusual byte sequences and deep nesting must each raise DecodingError.
  for (const std::string& bytes : {std::string("{}"), std::string("[]"), std::string("{\"meta\":"),
                                   std::string("\xff\xfe{}"), std::string("{\"meta\":\"\xc3\x28\"}"), nested}) {
    EXPECT_THROW(platform::decodeJson<std::shared_ptr<Config>>(bytes), platform::DecodingError);
  }
}

// Encoding the decoded default must give the same JSON back, so the encoder writes every key the
// decoder demands.
TEST(ConfigDecodingRoot, EncodingThenDecodingGivesTheSameDocument) {
  const Json document = defaultDocument();
  EXPECT_EQ(testing::encode(decodeConfig(document)), document);
  // Every required key is written, "prepend-search-icon" included.
  EXPECT_TRUE(document["global"]["searchfields"].contains("prepend-search-icon"));
  // The default writes brand-list as an empty object.
  EXPECT_EQ(document["component-specific"]["brand-list"], Json::object());
}

// Sections absent after decoding stay absent when encoding; they are not filled with defaults.
TEST(ConfigDecodingRoot, AbsentSectionsAreLeftOutWhenEncoding) {
  Json document = defaultDocument();
  document["component-specific"] = Json::object();
  EXPECT_EQ(testing::encode(decodeConfig(document))["component-specific"], Json::object());
}

}  // namespace
}  // namespace vesk
