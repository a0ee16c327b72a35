// The theme accessors: the colour-scheme rule of every colour set, the named fonts with their probe, the segment
// colours and the asset getters' fallback.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ConfigFixtures.hpp"
#include "VeskSDK/core/ColorUtilities.hpp"

namespace vesk {
namespace {

using platform::ColorScheme;

// A default configuration whose light and dark members of every colour set can be told apart by identity.
struct SchemeCase {
  // The colour scheme passed to every accessor; expectDark holds the outcome the rule must give
  // for this scheme together with ignoreDarkMode.
  ColorScheme scheme;
  // Written into the global palette before any accessor runs, so it is the only thing that differs
  // between cases with the same scheme.
  bool ignoreDarkMode;
  bool expectDark;
};

// gtest calls this to describe a failing case, giving text such as "dark, ignoring dark mode"
// instead of a dump of the struct's bytes.
void PrintTo(const SchemeCase& c, std::ostream* os) {
  *os << (c.scheme == ColorScheme::dark ? "dark" : "light") << (c.ignoreDarkMode ? ", ignoring dark mode" : "");
}

class ColourSchemeRule : public ::testing::TestWithParam<SchemeCase> {};

// Every colour accessor must follow one rule: it returns the dark member only for the dark scheme
// with ignoreDarkMode false, and the light member in the other three cases.
TEST_P(ColourSchemeRule, EveryColourAccessorPicksTheSameMember) {
  const SchemeCase& c = GetParam();
  const auto config = Config::makeDefault();
  // The switch lives on the global palette, yet the component-specific sets (cashflow, transaction
  // detail, category chart) are expected to obey it as well.
  config->global->palette->ignoreDarkMode = c.ignoreDarkMode;
  const auto& g = *config->global;
  const auto& cs = *config->componentSpecific;
  // Generic so one helper serves every colour-set type; EXPECT_EQ then compares the accessor's
  // result with that member itself, so returning a different object with equal values would fail.
  const auto pick = [&](const auto& light, const auto& dark) { return c.expectDark ? dark : light; };

  EXPECT_EQ(config->palette(c.scheme), pick(g.palette->light, g.palette->dark));
  EXPECT_EQ(config->textfieldColors(c.scheme), pick(g.textfields->theme->light, g.textfields->theme->dark));
  EXPECT_EQ(config->searchfieldColors(c.scheme), pick(g.searchfields->theme->light, g.searchfields->theme->dark));
  EXPECT_EQ(config->dateRangeColors(c.scheme), pick(g.dateRangeButton->theme->light, g.dateRangeButton->theme->dark));
  EXPECT_EQ(config->cashflowColors(c.scheme), pick(cs.cashflow->theme->light, cs.cashflow->theme->dark));
  EXPECT_EQ(config->txDetailColors(c.scheme),
            pick(cs.transactionDetail->theme->light, cs.transactionDetail->theme->dark));
  EXPECT_EQ(config->categorySpendChartColorTheme(c.scheme),
            pick(cs.categorySpendChart->theme->light, cs.categorySpendChart->theme->dark));
}

// The four combinations: light gives light whatever the switch, dark gives dark, and dark with the
// switch set falls back to light.
INSTANTIATE_TEST_SUITE_P(Schemes, ColourSchemeRule,
                         ::testing::Values(SchemeCase{ColorScheme::light, false, false},
                                           SchemeCase{ColorScheme::light, true, false},
                                           SchemeCase{ColorScheme::dark, false, true},
                                           SchemeCase{ColorScheme::dark, true, false}),
                         [](const ::testing::TestParamInfo<SchemeCase>& info) {
                           // Builds names such as "dark_ignoringDarkMode"; gtest accepts only
                           // letters, digits and underscores in them.
                           return std::string(info.param.scheme == ColorScheme::dark ? "dark" : "light") +
                                  (info.param.ignoreDarkMode ? "_ignoringDarkMode" : "");
                         });

// Relative luminance contrast, as accessibility guidelines define it.
double contrast(const std::string& a, const std::string& b) {
  // colorFromHex's channels are treated as fractions from 0 to 1, which is the range the
  // linearising threshold below is meant for.
  const auto luminance = [](const std::string& hex) {
    const auto c = colorFromHex(hex);
    // Dark channels scale linearly; the rest follow the power curve, e.g. v = 0.5 gives (0.555 /
    // 1.055)^2.4 ≈ 0.214.
    const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
  };
  const double la = luminance(a), lb = luminance(b);
  // The ratio runs from 1 for equal colours to 21 for black on white, (1 + 0.05) / (0 + 0.05), and
  // does not depend on argument order.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Filled buttons draw their label in the background colour on primary; icons are tinted primary on both grounds.
TEST(ConfigAccessors, DarkPrimaryReadsOnTheDarkBackgrounds) {
  const auto config = Config::makeDefault();
  const auto& dark = *config->global->palette->dark;
  // 4.5 is required against the page background and 3.0 against cards; streaming the colour names
  // it in a failure message.
  EXPECT_GE(contrast(dark.primary, dark.background), 4.5) << dark.primary;
  EXPECT_GE(contrast(dark.primary, dark.cardBackground), 3.0) << dark.primary;
  // Only the light primary is pinned as a literal; the dark one is held to the contrast thresholds
  // above.
  EXPECT_EQ(config->global->palette->light->primary, "#002E2A");
}

TEST(ConfigAccessors, SegmentColoursTurnEmptyTextsClear) {
  const auto config = Config::makeDefault();
  // One real colour and one empty text: the empty entry must become clear rather than failing to
  // parse.
  config->componentSpecific->categorySpendChart->theme->dark->segmentColors = {"#102D2A", ""};
  const auto colors = config->categorySpendChartColors(ColorScheme::dark);
  ASSERT_EQ(colors.size(), 2u);
  // Each two-digit pair of the hex text becomes one 8-bit channel, as the literal beside it shows.
  EXPECT_EQ(colors[0], platform::Color::rgba8(0x10, 0x2D, 0x2A));
  EXPECT_EQ(colors[1], platform::Color::clear);
  // A fresh default is used so the edit above does not affect it; its light set carries five
  // segments.
  EXPECT_EQ(Config::makeDefault()->categorySpendChartColors(ColorScheme::light).size(), 5u);
}

// Installs a font probe that knows exactly the given families.
class InstalledFonts {
 public:
  // The families are captured by value, so the probe still holds them after the constructor's
  // argument is gone.
  explicit InstalledFonts(std::vector<std::string> families) {
    Config::setFontProbe([families](const std::string& family) {
      return std::find(families.begin(), families.end(), family) != families.end();
    });
  }
  // Clearing the probe on destruction keeps these families from leaking into later tests.
  ~InstalledFonts() { Config::setFontProbe(nullptr); }
};

TEST(ConfigFonts, ProbedFamilyInstalledGivesTheFaceFamily) {
  InstalledFonts fonts({"Poppins"});
  const auto config = Config::makeDefault();
  // h0's own family is not installed, yet the expected face below uses it, because the probe is
  // asked about the hint family, which here is Poppins.
  config->global->typography->h0->font = "Headline";  // not installed: the probe of "hint" decides
  config->global->typography->h0->weight = 700;
  EXPECT_EQ(config->h0(), platform::Font::custom("Headline", 20).withWeight(platform::FontWeight::regular));
  EXPECT_EQ(config->h1(), platform::Font::custom("Poppins", 16).withWeight(platform::FontWeight::semibold));
  EXPECT_EQ(config->h2(), platform::Font::custom("Poppins", 16).withWeight(platform::FontWeight::semibold));
  EXPECT_EQ(config->body(), platform::Font::custom("Poppins", 14).withWeight(platform::FontWeight::regular));
  // badge and textCustom carry no weight; textCustom takes the requested size, 31, with the probed
  // family.
  EXPECT_EQ(config->badge(), platform::Font::custom("Poppins", 10));
  EXPECT_EQ(config->textCustom(31), platform::Font::custom("Poppins", 31));
  EXPECT_EQ(config->summaryValueFont(),
            platform::Font::custom("Poppins", 14).withWeight(platform::FontWeight::semibold));
}

// With the hint family missing, each styled accessor gives a system font of the same size and
// weight; only actionFont keeps a custom face, because its own family, Brand, is installed, while
// summaryValueFont gives a system face too.
TEST(ConfigFonts, MissingHintFamilyGivesSystemFontsExceptForActionAndSummary) {
  InstalledFonts fonts({"Brand"});
  const auto config = Config::makeDefault();
  config->global->typography->hint->font = "Missing";
  config->global->typography->action->font = "Brand";
  EXPECT_EQ(config->h0(), platform::Font::system(20, platform::FontWeight::semibold));
  EXPECT_EQ(config->hint(), platform::Font::system(12));
  EXPECT_EQ(config->badge(), platform::Font::system(10));
  EXPECT_EQ(config->textCustom(9), platform::Font::system(9));
  EXPECT_EQ(config->actionFont(), platform::Font::custom("Brand", 16));
  EXPECT_EQ(config->summaryValueFont(), platform::Font::system(14, platform::FontWeight::semibold));
}

// Getters differ on empty text: the filter falls back to its built-in name, while check stays
// empty; non-empty names pass through, and untouched fields keep the built-in names.
TEST(ConfigAssets, EmptyNamesFallBackToTheBuiltInNames) {
  const auto config = Config::makeDefault();
  auto& assets = *config->global->assets;
  assets.filter = "";
  assets.check = "";
  assets.calendar = "host_calendar";
  assets.summaryWarn = "anything";
  EXPECT_EQ(assets.getFilter(), "vesk_sdk_asset_filter");
  EXPECT_EQ(assets.getCheck(), "");
  EXPECT_EQ(assets.getCalendar(), "host_calendar");
  EXPECT_EQ(assets.getExpense(), "vesk_sdk_asset_expenses");
  EXPECT_EQ(assets.getNoData(), "vesk_sdk_asset_no_data");
  EXPECT_EQ(assets.getChevronRight(), "");
}

}  // namespace
}  // namespace vesk
