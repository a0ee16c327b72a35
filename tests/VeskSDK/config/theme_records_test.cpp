// The public theme records: coding with optional keys, the overlays and copies, VeskConfig's colour fallbacks and
// derived colours, and the font choice by preferred language.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "InjectedDeviceSettings.hpp"
#include "VeskSDK/config/VeskConfig.hpp"
#include "VeskSDK/core/RecordCoding.hpp"

namespace vesk {
namespace {

using platform::ColorScheme;
using platform::Json;

// ------------------------------------------------------------------------------------------------ Coding

TEST(ThemeRecordCoding, EmptyObjectsDecodeToAbsentFieldsAndEncodeBackToEmpty) {
  // Each field is optional. An empty object decodes with every field absent, and absent fields are
  // left out of the encoding, so "{}" comes back unchanged.
  EXPECT_EQ(jsonData(fromData<ColorTheme>("{}")), "{}");
  EXPECT_EQ(jsonData(fromData<ButtonTheme>("{}")), "{}");
  EXPECT_EQ(jsonData(fromData<VeskConfig>("{}")), "{}");
}

struct CodingCase {
  const char* record;
  const char* json;
  bool decodes;
};

void PrintTo(const CodingCase& c, std::ostream* os) { *os << c.record << " " << c.json; }

// The record name picks the type to decode. A name matching none of the six branches decodes
// nothing and counts as success, so table rows must use one of these names.
bool decodes(const CodingCase& c) {
  const std::string record = c.record;
  try {
    if (record == "ColorTheme") fromData<ColorTheme>(c.json);
    if (record == "ButtonTheme") fromData<ButtonTheme>(c.json);
    if (record == "TextFieldTheme") fromData<TextFieldTheme>(c.json);
    if (record == "LocaleFont") fromData<LocaleFont>(c.json);
    if (record == "FontConfig") fromData<FontConfig>(c.json);
    if (record == "VeskConfig") fromData<VeskConfig>(c.json);
    return true;
  } catch (const platform::DecodingError&) {
    return false;
  }
}

class ThemeRecordDecoding : public ::testing::TestWithParam<CodingCase> {};

TEST_P(ThemeRecordDecoding, FollowsTheRecordsKeysAndTypes) {
  EXPECT_EQ(decodes(GetParam()), GetParam().decodes) << GetParam().record << " " << GetParam().json;
}

// The macro spells out all eight weights. As the table shows, a `LocaleFont` decodes only when
// each of them is present and not null.
#define FONT_FACES \
  R"("regular":"R","ultraLight":"U","light":"L","thin":"T","medium":"M","semibold":"S","bold":"B","heavy":"H")"

// Enum strings are case-sensitive: "Bevel" decodes and "bevel" does not. "Underlined" is a text
// field type, not a button type. Null counts as absent for optional fields. "latin" is required
// and may not be null. "arabic" may be null, but if present it must be a full font.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThemeRecordDecoding,
    ::testing::Values(
        CodingCase{"ButtonTheme", R"({"type":"Bevel"})", true}, CodingCase{"ButtonTheme", R"({"type":"bevel"})", false},
        CodingCase{"ButtonTheme", R"({"type":"Underlined"})", false},
        CodingCase{"TextFieldTheme", R"({"type":"Underlined"})", true},
        CodingCase{"ButtonTheme", R"({"outlined":1})", false},
        CodingCase{"ButtonTheme", R"({"border_radius":null})", true},
        CodingCase{"ButtonTheme", R"({"border_radius":"15"})", false},
        CodingCase{"ColorTheme", R"({"primary":5})", false}, CodingCase{"ColorTheme", "[]", false},
        CodingCase{"LocaleFont", "{" FONT_FACES "}", true}, CodingCase{"LocaleFont", R"({"regular":"R"})", false},
        CodingCase{
            "LocaleFont",
            R"({"regular":"R","ultraLight":"U","light":"L","thin":"T","medium":"M","semibold":"S","bold":"B","heavy":null})",
            false},
        CodingCase{"FontConfig", R"({"latin":{)" FONT_FACES "}}", true},
        CodingCase{"FontConfig", R"({"latin":{)" FONT_FACES R"(},"arabic":null})", true},
        CodingCase{"FontConfig", R"({"latin":{)" FONT_FACES R"(},"arabic":{"regular":"A"}})", false},
        CodingCase{"FontConfig", R"({"arabic":{)" FONT_FACES "}}", false},
        CodingCase{"FontConfig", R"({"latin":null})", false}, CodingCase{"VeskConfig", R"({"border_radius":15})", true},
        CodingCase{"VeskConfig", R"({"border_radius":"15"})", false},
        CodingCase{"VeskConfig", R"({"button_theme":{"type":"Round"}})", false}),
    [](const ::testing::TestParamInfo<CodingCase>& info) {
      // The index keeps the names unique, for example "ButtonTheme3".
      return std::string(info.param.record) + std::to_string(info.index);
    });

TEST(ThemeRecordCoding, KeysInOtherFormsAreIgnored) {
  // Keys must match exactly. An unknown spelling such as "borderRadius", "card_background" or
  // "arabik" is ignored rather than rejected, and leaves the field absent.
  const auto button = fromData<ButtonTheme>(R"({"borderRadius":3})");
  EXPECT_FALSE(button.borderRadius);
  const auto colors = fromData<ColorTheme>(R"({"card_background":"fff","card_foreground":"000"})");
  EXPECT_FALSE(colors.cardBackground);
  EXPECT_FALSE(colors.cardForeground);
  const auto fonts = fromData<FontConfig>(R"({"latin":{)" FONT_FACES R"(},"arabik":{)" FONT_FACES "}}");
  EXPECT_FALSE(fonts.arabic);
}

TEST(ThemeRecordCoding, DefaultsEncodeTheirKeys) {
  EXPECT_EQ(Json::parse(jsonData(TextFieldTheme::defaultValue())),
            (Json{{"type", "Regular"}, {"border_radius", 10}, {"stroke_width", 1}, {"outlined", false}}));
  const FontConfig latinOnly(LocaleFont("Face"));
  // A config built with only a latin font encodes a single key. The absent arabic font is left
  // out, not written as null.
  EXPECT_EQ(Json::parse(jsonData(latinOnly)).size(), 1u);
  const VeskConfig decoded = fromData<VeskConfig>(R"({"border_radius":15})");
  EXPECT_EQ(decoded.borderRadius(), 15.0);
}

TEST(ThemeRecordCoding, TextThatDoesNotFitTheEncodingFailsBeforeDecoding) {
  try {
    // The bytes after "caf" fall outside ASCII. Decoding fails on the text encoding, with domain
    // "JSONDecoding" and code 0, before any JSON is read.
    fromString<ColorTheme>("{\"primary\":\"caf\xc3\xa9\"}", TextEncoding::ascii);
    FAIL() << "expected a failure";
  } catch (const RecordError& error) {
    EXPECT_EQ(error.domain(), "JSONDecoding");
    EXPECT_EQ(error.code(), 0);
  }
  // Encoding to ASCII gives nullopt rather than throwing.
  EXPECT_EQ(jsonString(ColorTheme{.primary = "caf\xc3\xa9"}, TextEncoding::ascii), std::nullopt);
}

TEST(ThemeRecordCoding, RoundTripKeepsEveryField) {
  const VeskConfig record(ColorTheme{.primary = "123456"}, std::nullopt, 3.0, 4.5,
                          FontConfig(LocaleFont("L"), LocaleFont("A", "AU")), ButtonTheme{.outlined = true},
                          TextFieldTheme{.type = TextFieldTheme::VeskTextFieldType::underlined});
  const std::string json = jsonData(record);
  // The round trip must reproduce the encoded string exactly, for every field set in `record`.
  EXPECT_EQ(jsonData(fromData<VeskConfig>(json)), json);
}

// ------------------------------------------------------------------------------------------------ Copies

TEST(ThemeRecordCopies, OverlayTakesPresentFieldsOnly) {
  // Only `outlined` is present in the overlay. Type, radius (70.0) and stroke width (2.0) stay at
  // their defaults.
  const ButtonTheme overlaid = ButtonTheme::defaultValue().with(ButtonTheme{.outlined = true});
  EXPECT_EQ(overlaid.type, ButtonTheme::VeskButtonType::regular);
  EXPECT_EQ(overlaid.borderRadius, 70.0);
  EXPECT_EQ(overlaid.strokeWidth, 2.0);
  EXPECT_EQ(overlaid.outlined, true);
  // A present zero or false replaces; only absence keeps.
  const ButtonTheme zeroed = ButtonTheme::defaultValue().with(ButtonTheme{.borderRadius = 0.0});
  EXPECT_EQ(zeroed.borderRadius, 0.0);
  // An absent overlay, or a call to `with()` with no arguments, returns an equal copy.
  const std::optional<ColorTheme> none;
  EXPECT_EQ(jsonData(ColorTheme::defaultValue().with(none)), jsonData(ColorTheme::defaultValue()));
  EXPECT_EQ(jsonData(TextFieldTheme::defaultValue().with()), jsonData(TextFieldTheme::defaultValue()));
}

TEST(ThemeRecordCopies, LocaleFontFillsMissingWeightsFromRegular) {
  const LocaleFont regularOnly("Face");
  for (const std::string& face : {regularOnly.ultraLight, regularOnly.light, regularOnly.thin, regularOnly.medium,
                                  regularOnly.semibold, regularOnly.bold, regularOnly.heavy}) {
    EXPECT_EQ(face, "Face");
  }
  const LocaleFont withBold("Face", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, "Bold");
  EXPECT_EQ(withBold.bold, "Bold");
  // Bold is given, so it stays "Bold", while heavy falls back to regular.
  EXPECT_EQ(withBold.heavy, "Face");
  EXPECT_EQ(jsonData(withBold.with()), jsonData(withBold));
}

TEST(ThemeRecordCopies, FontConfigWithSetsButNeverRemovesScripts) {
  const FontConfig base(LocaleFont("L"));
  // An argument of nullopt in `with` means "keep". So `with` can add an arabic font, but a later
  // `with()` keeps it and cannot remove it.
  const FontConfig withArabic = base.with(std::nullopt, LocaleFont("A"));
  ASSERT_TRUE(withArabic.arabic);
  EXPECT_EQ(withArabic.arabic->regular, "A");
  EXPECT_TRUE(withArabic.with().arabic);
}

TEST(VeskConfigCopies, MemberwiseAndWithSupplyTheDefaults) {
  const std::string defaults = jsonData(VeskConfig::defaultValue());
  // The memberwise initializer, and `with` on an empty decoded record, both fill every absent
  // field with the defaults.
  EXPECT_EQ(jsonData(VeskConfig()), defaults);
  const VeskConfig empty = fromData<VeskConfig>("{}");
  EXPECT_EQ(jsonData(empty.with()), defaults);
  EXPECT_EQ(jsonData(empty.with(std::optional<VeskConfig>())), defaults);
}

TEST(VeskConfigCopies, ColourThemeIsOverlaidFieldByField) {
  const VeskConfig config = VeskConfig().with(ColorTheme{.primary = "FF0000"});
  // The colour theme is overlaid onto the default light theme, so fields other than primary keep
  // their default values. The dark theme stays at its default.
  const ColorTheme expected = ColorTheme::defaultValue().with(ColorTheme{.primary = "FF0000"});
  EXPECT_EQ(jsonData(*config.colorTheme()), jsonData(expected));
  EXPECT_EQ(jsonData(*config.darkTheme()), jsonData(ColorTheme::defaultDarkValue()));
}

TEST(VeskConfigCopies, FontConfigIsReplacedWhole) {
  const VeskConfig withScripts(std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                               FontConfig(LocaleFont("L"), LocaleFont("A")));
  const VeskConfig replaced =
      withScripts.with(std::nullopt, std::nullopt, std::nullopt, std::nullopt, FontConfig(LocaleFont("Other")));
  // The font config is replaced whole. The new one has no arabic font, so none survives from
  // `withScripts`.
  EXPECT_FALSE(replaced.fontConfig()->arabic);
  EXPECT_EQ(replaced.fontConfig()->latin.regular, "Other");
}

// ------------------------------------------------------------------------------------------------ Colours

TEST(VeskConfigColours, MissingThemeOrFieldFallsBackToTheDefaultOfThatScheme) {
  // Only a light theme is given. Its empty background gives clear, and "00FF00" gives rgba8(0,
  // 255, 0). Fields it leaves out use the default light theme, and the missing dark theme uses the
  // default dark one.
  const VeskConfig lightOnly = fromData<VeskConfig>(R"({"color_theme":{"background":"","primary":"00FF00"}})");
  EXPECT_EQ(lightOnly.bg(ColorScheme::light), platform::Color::clear);
  EXPECT_EQ(lightOnly.primaryColor(ColorScheme::light), platform::Color::rgba8(0, 255, 0));
  EXPECT_EQ(lightOnly.fg(ColorScheme::light), platform::Color::black);  // default light "000000"
  EXPECT_EQ(lightOnly.bg(ColorScheme::dark), platform::Color::black);   // default dark "000000"
  EXPECT_EQ(lightOnly.primaryColor(ColorScheme::dark), platform::Color::rgba8(0x1A, 0x43, 0x3F));
  EXPECT_EQ(lightOnly.cardBg(ColorScheme::dark), platform::Color::rgba8(0x15, 0x15, 0x15));
  const VeskConfig empty = fromData<VeskConfig>("{}");
  // With nothing set, each colour for either scheme equals the default config's.
  for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
    EXPECT_EQ(empty.secondaryColor(scheme), VeskConfig::defaultValue().secondaryColor(scheme));
    EXPECT_EQ(empty.cardFg(scheme), VeskConfig::defaultValue().cardFg(scheme));
  }
}

TEST(VeskConfigColours, DerivedColours) {
  // Here primary is "CC3300", which is 0.8, 0.2 and 0.0 per channel. The accent's expected
  // channels are pinned to within 1e-9.
  const VeskConfig config(ColorTheme{.primary = "CC3300", .foreground = "336699"});
  const platform::Color accent = config.accentColor(ColorScheme::light);
  EXPECT_NEAR(accent.r, 1.0, 1e-9);
  EXPECT_NEAR(accent.g, 0.7, 1e-9);
  EXPECT_NEAR(accent.b, 0.5, 1e-9);
  EXPECT_NEAR(accent.a, 1.0, 1e-9);
  // The icon button background is the foreground colour "336699" at 5% opacity.
  EXPECT_EQ(config.iconButtonBg(ColorScheme::light), platform::Color::rgba8(0x33, 0x66, 0x99).opacity(0.05));
}

// ------------------------------------------------------------------------------------------------ Fonts

struct FontCase {
  const char* language;
  platform::FontWeight weight;
  const char* face;
};

void PrintTo(const FontCase& c, std::ostream* os) { *os << c.language << " -> " << c.face; }

class VeskConfigFonts : public ::testing::TestWithParam<FontCase> {};

TEST_P(VeskConfigFonts, ScriptByLanguageSubtagAndFaceByWeight) {
  const FontCase& c = GetParam();
  // The injected settings make `c.language` the only preferred language while `device` lives.
  testing::InjectedDeviceSettings device(platform::DeviceSettings("en_US", "gregorian", "UTC", {c.language}));
  // Only the Latin font names every weight. The Arabic, Cyrillic and Chinese fonts name just a
  // regular face, which their other weights fall back to. The Greek slot and one other slot are
  // left empty.
  const FontConfig fonts(
      LocaleFont("Latin", "Latin-UL", "Latin-L", "Latin-T", "Latin-M", "Latin-SB", "Latin-B", "Latin-H"),
      /*arabic=*/LocaleFont("Arabic"), std::nullopt, /*cyrillic=*/LocaleFont("Cyrillic"), std::nullopt,
      /*chinese=*/LocaleFont("Chinese"));
  const VeskConfig config(std::nullopt, std::nullopt, std::nullopt, std::nullopt, fonts);
  // Size 13 is passed through unchanged to the custom font.
  EXPECT_EQ(config.getFont(13, c.weight), platform::Font::custom(c.face, 13)) << c.language;
}

using W = platform::FontWeight;
// The script follows the language subtag, so "zh-Hant-TW" and "zh-Hans" both pick Chinese. "el-GR"
// falls to Latin. `W::black` gets the regular Latin face, while `W::heavy` gets "Latin-H".
INSTANTIATE_TEST_SUITE_P(
    Languages, VeskConfigFonts,
    ::testing::Values(FontCase{"en", W::regular, "Latin"}, FontCase{"en-US", W::bold, "Latin-B"},
                      FontCase{"ar", W::regular, "Arabic"}, FontCase{"ar-AE", W::regular, "Arabic"},
                      FontCase{"uk-UA", W::regular, "Cyrillic"}, FontCase{"zh-HK", W::regular, "Chinese"},
                      FontCase{"zh-Hant-TW", W::regular, "Chinese"}, FontCase{"zh-Hans", W::regular, "Chinese"},
                      FontCase{"el-GR", W::regular, "Latin"},  // no Greek record: Latin
                      FontCase{"fr-FR", W::semibold, "Latin-SB"}, FontCase{"en", W::black, "Latin"},
                      FontCase{"en", W::ultraLight, "Latin-UL"}, FontCase{"en", W::heavy, "Latin-H"}),
    [](const ::testing::TestParamInfo<FontCase>& info) {
      // Hyphens are replaced because gtest names cannot contain them. For example, "zh-Hant-TW"
      // with "Chinese" at index 6 becomes "zh_Hant_TW_Chinese6".
      std::string name = std::string(info.param.language) + "_" + info.param.face;
      for (char& ch : name) {
        if (ch == '-') ch = '_';
      }
      return name + std::to_string(info.index);
    });

TEST(VeskConfigFontsWithoutConfig, SystemFontWhateverTheLanguage) {
  testing::InjectedDeviceSettings device(platform::DeviceSettings("ar_AE", "gregorian", "UTC", {"ar"}));
  // Without a font config, the system font is used with the given size, weight and design, even
  // when Arabic is the preferred language.
  EXPECT_EQ(VeskConfig().getFont(15, W::bold, platform::FontDesign::rounded),
            platform::Font::system(15, W::bold, platform::FontDesign::rounded));
}

}  // namespace
}  // namespace vesk
