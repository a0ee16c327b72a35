// Loading the VeskConfig asset (host bundle first, then the kit's), its failures, clientConfig, and the image
// lookup order.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "ConfigFixtures.hpp"
#include "ManualTime.hpp"
#include "VeskSDK/ui/controls/VeskActionButton.hpp"
#include "platform/ui/UI.hpp"
#include "support/SettledRequests.hpp"
#include "VeskSDK/config/ConfigAsset.hpp"
#include "VeskSDK/core/KitBundle.hpp"

namespace vesk {
namespace {

using platform::Json;
using testing::CapturingErrorLogger;
using testing::ConsoleCapture;
using testing::TemporaryBundles;

// The exact console line expected when the host bundle has no configuration asset.
constexpr const char* kNotFoundLine = "VeskConfig: could not find custom config; using default values";

// Each test gets a fresh host bundle installed as the main bundle and a console capture; their
// destructors restore the previous main bundle and delete the directory.
class ConfigLoading : public ::testing::Test {
 protected:
  // The file is named so that the loader finds it in the host bundle under the asset name
  // "VeskConfig".
  void writeHostAsset(std::string_view bytes) { TemporaryBundles::write(bundles.host() / "VeskConfig.json", bytes); }

  TemporaryBundles bundles;
  ConsoleCapture console;
};

// With an empty host bundle the loader falls back to the kit's asset, which equals the defaults,
// and prints the not-found line exactly once.
TEST_F(ConfigLoading, WithoutHostAssetTheKitAssetIsUsedAndOneLineIsPrinted) {
  const auto config = Config::loadConfigFromJSONDataAsset();
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(testing::encode(config), testing::defaultDocument());
  EXPECT_EQ(console.lines(), std::vector<std::string>{kNotFoundLine});
}

// The built-in defaults pinned as literals (the kit's asset is compared with them just below, so both are held to
// these texts rather than to each other).
TEST(ConfigDefaults, PaletteAndTypographyHoldTheirDocumentedValues) {
  const auto config = Config::makeDefault();
  const auto& palette = *config->global->palette;
  using Palette = Config::Global::ColorTheme::Palette;
  // A member pointer per row lets one loop check each palette key in both sets.
  struct Colour {
    const char* key;
    std::string Palette::*field;
    const char* light;
    const char* dark;  // empty: not pinned here (the dark primary is chosen for contrast, tested with the accessors)
  };
  const Colour colours[] = {
      {"primary", &Palette::primary, "#002E2A", ""},
      {"secondary", &Palette::secondary, "#469B93", "#469B93"},
      {"error", &Palette::error, "#E86161", "#E86161"},
      {"success", &Palette::success, "#4BB543", "#4BB543"},
      {"warning", &Palette::warning, "#FFAA59", "#FFAA59"},
      {"accent", &Palette::accent, "#EDF5F4", "#EDF5F4"},
      {"active", &Palette::active, "#469B93", "#B3C0BF"},
      {"hint", &Palette::hint, "#66827F", "#B3C0BF"},
      {"foreground", &Palette::foreground, "#002E2A", "#FFFFFF"},
      {"background", &Palette::background, "#FFFFFF", "#151515"},
      {"card-background", &Palette::cardBackground, "#FFFFFF", "#2A292E"},
      {"success-background", &Palette::successBackground, "#EDF5F4", "#EDF5F4"},
      {"error-background", &Palette::errorBackground, "#FCEFEF", "#FCEFEF"},
      {"warn-background", &Palette::warnBackground, "#FFF5E3", "#FFF5E3"},
      {"badge-foreground", &Palette::badgeForeground, "#FFFFFF", "#FFFFFF"},
      {"badge-background", &Palette::badgeBackground, "#469B93", "#469B93"},
      {"switch-color", &Palette::switchColor, "#469B93", "#469B93"},
  };
  for (const Colour& c : colours) {
    EXPECT_EQ((*palette.light).*c.field, c.light) << c.key;
    // Testing the first character skips rows whose dark value is empty, which here is only
    // primary.
    if (*c.dark) {
      EXPECT_EQ((*palette.dark).*c.field, c.dark) << c.key;
    }
  }
  EXPECT_FALSE(palette.ignoreDarkMode);

  using Typography = Config::Global::Typography;
  struct Style {
    const char* key;
    std::shared_ptr<Typography::Style> Typography::*field;
    // int64 so that each value compares directly with the style's numeric fields.
    std::int64_t weight, size, lineHeight;
  };
  const Style styles[] = {
      {"h0", &Typography::h0, 600, 20, 30},      {"h1", &Typography::h1, 600, 16, 24},
      {"h2", &Typography::h2, 500, 16, 24},      {"body", &Typography::body, 400, 14, 14},
      {"hint", &Typography::hint, 400, 12, 12},  {"action", &Typography::action, 400, 16, 24},
      {"summary", &Typography::summary, 500, 14, 24},
  };
  for (const Style& s : styles) {
    // The member pointer yields the style's shared_ptr from the typography object, which is then
    // dereferenced.
    const auto& style = *((*config->global->typography).*s.field);
    // Every default style uses the same family.
    EXPECT_EQ(style.font, "Poppins") << s.key;
    EXPECT_EQ(style.weight, s.weight) << s.key;
    EXPECT_EQ(style.size, s.size) << s.key;
    EXPECT_EQ(style.lineHeight, s.lineHeight) << s.key;
  }
}

// The kit's JSON decodes and re-encodes to the makeDefault document, so the asset and the literals
// above are held to the same values.
TEST_F(ConfigLoading, KitAssetEqualsTheBuiltInDefaults) {
  const auto kit = kitBundle();
  ASSERT_NE(kit, nullptr);
  const auto bytes = kit->dataAsset("VeskConfig");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(testing::encode(platform::decodeJson<std::shared_ptr<Config>>(*bytes)), testing::defaultDocument());
}

// The host document changes meta and one colour and empties component-specific; the result keeps
// the host values but gets default component sections back, and prints nothing.
TEST_F(ConfigLoading, HostAssetIsLaidOverFreshDefaults) {
  Json document = testing::defaultDocument();
  document["meta"] = {{"name", "bank"}, {"version", "2"}};
  document["global"]["palette"]["light"]["primary"] = "#123456";
  document["component-specific"] = Json::object();
  writeHostAsset(document.dump());
  const auto config = Config::loadConfigFromJSONDataAsset();
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config->meta->name, "bank");
  EXPECT_EQ(config->palette(platform::ColorScheme::light)->primary, "#123456");
  // An empty component section in the host asset does not remove the default sections.
  EXPECT_EQ(testing::encode(config)["component-specific"], testing::defaultDocument()["component-specific"]);
  EXPECT_TRUE(console.lines().empty());
}

// "{}" lacks required keys: the loader returns nullptr, the logger receives one
// DataValidationError with a non-empty description, and nothing is printed while a logger is set.
TEST_F(ConfigLoading, UndecodableHostAssetReportsOnceToARegisteredLogger) {
  // Declared before loading so the logger is in place during the call, and removed at the end of
  // the test.
  CapturingErrorLogger logger;
  writeHostAsset("{}");
  EXPECT_EQ(Config::loadConfigFromJSONDataAsset(), nullptr);
  ASSERT_EQ(logger.errors.size(), 1u);
  EXPECT_NE(dynamic_cast<const VeskError::DataValidationError*>(logger.errors[0].get()), nullptr);
  EXPECT_FALSE(logger.errors[0]->underlyingDescription().empty());
  EXPECT_TRUE(console.lines().empty());
}

// With no logger the failure goes to the console as one line starting with the prefix and naming
// the bad key in dotted form; here the radius was given as text.
TEST_F(ConfigLoading, UndecodableHostAssetWithoutLoggerPrintsOneLine) {
  Json document = testing::defaultDocument();
  document["global"]["buttons"]["radius"] = "70";
  writeHostAsset(document.dump());
  EXPECT_EQ(Config::loadConfigFromJSONDataAsset(), nullptr);
  const auto lines = console.lines();
  ASSERT_EQ(lines.size(), 1u);
  // rfind with position 0 returns 0 only when the line starts with the prefix.
  EXPECT_EQ(lines[0].rfind("VeskConfig: could not decode custom config; using default values: ", 0), 0u);
  EXPECT_NE(lines[0].find("global.buttons.radius"), std::string::npos) << lines[0];
}

// clientConfig reloads each time: two calls give distinct objects with equal content and print the
// not-found line twice; given a host asset that is not JSON, it still yields the defaults.
TEST_F(ConfigLoading, ClientConfigLoadsAgainOnEveryCall) {
  const auto first = Config::clientConfig();
  const auto second = Config::clientConfig();
  EXPECT_NE(first, second);
  EXPECT_EQ(testing::encode(first), testing::encode(second));
  EXPECT_EQ(console.lines().size(), 2u);
  writeHostAsset("not json");
  EXPECT_EQ(testing::encode(Config::clientConfig()), testing::defaultDocument());
}

TEST_F(ConfigLoading, MainBundleStandsInForAMissingKitBundle) {
  // Only EXPECT checks follow the removal, so the test always reaches the re-registration at the
  // end, which later tests rely on.
  ASSERT_NE(kitBundle(), nullptr);  // registered once per process, so it can be taken away below
  const std::filesystem::path kitDirectory = kitBundle()->directory();
  platform::Bundle::unregisterBundle(kitBundleIdentifier);
  // With no kit bundle registered, the resource bundle is the main bundle, here the temporary host
  // directory.
  EXPECT_EQ(Config::resourceBundle()->directory(), bundles.host());
  EXPECT_EQ(Config::loadConfigFromJSONDataAsset(), nullptr);  // neither bundle holds the asset
  platform::Bundle::registerBundle(std::string(kitBundleIdentifier), kitDirectory);
}

// Bad host input: the defaults stay, exactly one data-validation error reaches the logger, nothing crashes.
class BadHostAsset : public ::testing::TestWithParam<std::string> {};

// The overlay takes the host bytes directly: each bad input must give nullptr and exactly one
// error.
TEST_P(BadHostAsset, KeepsTheDefaultsAndReportsOnce) {
  CapturingErrorLogger logger;
  EXPECT_EQ(config::overlayConfigAsset(GetParam()), nullptr);
  EXPECT_EQ(logger.errors.size(), 1u);
}

// Serialises the default document with one value replaced by a possibly wrong-typed one.
std::string withValue(const char* pointer, const Json& value) {
  Json document = testing::defaultDocument();
  document[Json::json_pointer(pointer)] = value;
  return document.dump();
}

// Inputs: an integer for a switch, a fraction for an integer radius, an array for the palette, a
// null name, an empty object, empty text, non-JSON bytes, deep nesting, unusual bytes inside a
// name, and an empty global section; tests are named by index since the inputs don't make readable
// names.
INSTANTIATE_TEST_SUITE_P(
    Inputs, BadHostAsset,
    ::testing::Values(withValue("/global/tiles/use-cards", 1), withValue("/global/cards/radius-large", 20.5),
                      withValue("/global/palette", Json::array()), withValue("/meta/name", nullptr), std::string("{}"),
                      std::string(""), std::string("\x89PNG\r\n"), std::string(50000, '['),
                      std::string("{\"meta\":{\"name\":\"\xff\xfe\",\"version\":\"1\"}}"),
                      std::string(R"({"meta":{"name":"a","version":"b"},"global":{}})")),
    [](const ::testing::TestParamInfo<std::string>& info) { return "input" + std::to_string(info.index); });

// ------------------------------------------------------------------------------------------------ Images

struct LookupCase {
  // Image name to look up; inHost and inOther say where that file exists, hostDefault whether the
  // host also has default.svg.
  const char* name;
  bool inHost;
  bool inOther;
  bool hostDefault;
  const char* expectedFrom;  // "host", "other", "host default", "other default"
};

void PrintTo(const LookupCase& c, std::ostream* os) { *os << '"' << c.name << "\" from " << c.expectedFrom; }

class ImageLookup : public ::testing::TestWithParam<LookupCase> {};

// Expected order: the named image in the host bundle, then in the other bundle, then "default" in
// the host, then "default" in the other.
TEST_P(ImageLookup, HostBundleThenAlternativeThenDefault) {
  const LookupCase& c = GetParam();
  TemporaryBundles bundles;
  const std::string file = std::string(c.name) + ".svg";
  if (c.inHost) TemporaryBundles::write(bundles.host() / file, testing::kTinySvg);
  if (c.inOther) TemporaryBundles::write(bundles.other() / file, testing::kTinySvg);
  if (c.hostDefault) TemporaryBundles::write(bundles.host() / "default.svg", testing::kTinySvg);
  // The other bundle always holds default.svg, so every case finds an image.
  TemporaryBundles::write(bundles.other() / "default.svg", testing::kTinySvg);

  const auto asset = Config::findImageAsset(c.name, bundles.otherBundle());
  ASSERT_TRUE(asset);
  const std::string from = c.expectedFrom;
  // Turns the expected label into the path the asset must come from.
  const auto expected = from == "host"           ? bundles.host() / file
                        : from == "other"        ? bundles.other() / file
                        : from == "host default" ? bundles.host() / "default.svg"
                                                 : bundles.other() / "default.svg";
  EXPECT_EQ(asset->path, expected);
  // Whenever the host holds the named image, loadImage must not give the image named "default".
  EXPECT_FALSE(Config::loadImage(c.name, bundles.otherBundle()).name() == "default" && c.inHost);
}

// The last case looks up an empty name, which skips both named lookups and lands on the host's
// default.
INSTANTIATE_TEST_SUITE_P(Order, ImageLookup,
                         ::testing::Values(LookupCase{"icon", true, true, true, "host"},
                                           LookupCase{"icon", false, true, true, "other"},
                                           LookupCase{"icon", false, false, true, "host default"},
                                           LookupCase{"icon", false, false, false, "other default"},
                                           LookupCase{"", false, false, true, "host default"}),
                         [](const ::testing::TestParamInfo<LookupCase>& info) {
                           // Names such as "host_default2"; the index keeps them unique, since two
                           // cases share the label "host default".
                           std::string name = info.param.expectedFrom;
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name + std::to_string(info.index);
                         });

// With an empty host bundle, every built-in asset name and "default" must resolve in the kit
// bundle itself, be SVG, and render at 24 by 24.
TEST(KitImages, EveryBuiltInAssetNameHasAnImageInTheKitBundle) {
  TemporaryBundles bundles;  // an empty host bundle
  const auto kit = kitBundle();
  ASSERT_NE(kit, nullptr);
  const auto config = Config::makeDefault();
  const auto& assets = *config->global->assets;
  for (const std::string& name :
       {assets.calendar, assets.filter, assets.arrowUp, assets.arrowDown, assets.income, assets.expense,
        assets.noTransaction, assets.budgetFeature, assets.goalFeature, assets.noAchievedGoal, assets.savingsFeature,
        assets.noData, assets.summaryBad, assets.summaryWarn, assets.summaryGood, assets.feedbackSuccess,
        std::string("default")}) {
    const auto asset = kit->imageAsset(name);
    ASSERT_TRUE(asset) << name;
    EXPECT_EQ(asset->format, platform::ImageFormat::svg) << name;
    EXPECT_TRUE(platform::renderSvg(asset->bytes, 24, 24)) << name;
  }
}

TEST(KitImages, EverySvgOfTheKitRenders) {
  int count = 0;
  ASSERT_NE(kitBundle(), nullptr);
  // Only the kit directory's top level is scanned, and each file ending in .svg is checked.
  for (const auto& entry : std::filesystem::directory_iterator(kitBundle()->directory())) {
    if (entry.path().extension() != ".svg") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const auto size = platform::svgIntrinsicSize(bytes.str());
    ASSERT_TRUE(size) << entry.path();
    // Kit pictures must be square and render at 48 by 48.
    EXPECT_EQ(size->width, size->height) << entry.path();
    EXPECT_TRUE(platform::renderSvg(bytes.str(), 48, 48)) << entry.path();
    ++count;
  }
  // More than 16 files keeps a wrong or empty directory from passing without checking anything.
  EXPECT_GT(count, 16);
}

// The action button's leading image is the kit's own: a host image of the same name does not replace it, where the
// host-first lookup would take the host's.
TEST(KitImages, TheActionButtonsImageIsTheKitsOwn) {
  TemporaryBundles bundles;
  // A red 24 by 24 square written in the host bundle under a kit asset name.
  TemporaryBundles::write(bundles.host() / "vesk_sdk_asset_warning.svg",
                          R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24">)"
                          R"(<rect width="24" height="24" fill="#ff0000"/></svg>)");
  // Counts strongly red pixels (red above 240, green and blue below 20) in a 200 by 40 window at
  // scale 1.
  const auto reds = [](platform::AnyView view) {
    platform::Window window(std::move(view), {200, 40}, 1);
    window.layout();
    // An image asset is drawn once its picture came from the worker pool.
    testsupport::settleRequests();
    const platform::Canvas canvas = window.render();
    int n = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 200; ++x) {
        const auto p = canvas.pixelAt(x, y);
        n += p.r > 240 && p.g < 20 && p.b < 20;
      }
    return n;
  };
  // Looked up host first through the resource bundle, the host's red square is drawn: more than
  // 100 red pixels out of its 576.
  EXPECT_GT(reds(platform::AnyView(Config::loadImage("vesk_sdk_asset_warning", Config::resourceBundle()))), 100);
  // The button with the same image name draws no red, so it takes its image from the kit.
  EXPECT_EQ(reds(VeskActionButton("Reset", [] {}, Config::makeDefault(), false, std::nullopt,
                                  std::string("vesk_sdk_asset_warning"), std::nullopt, PageMeta{})),
            0);
}

}  // namespace
}  // namespace vesk
