/*
 * Decodes, encodes and merges the configuration root under the keys "meta", "global" and
 * "component-specific". It resolves each light/dark colour set from the colour scheme and the
 * palette's ignore-dark-mode switch, returning the tree's own objects. It builds the named fonts
 * from pointer-to-member selections of typography styles. Whether to use custom fonts is decided
 * by a process-wide font probe that tests can replace under a mutex.
 */
#include "VeskSDK/config/Config.hpp"

#include <mutex>
#include <utility>

#include "VeskSDK/core/ColorUtilities.hpp"
#include "platform/ui/graphics/FontCatalog.hpp"

namespace vesk {

using platform::ColorScheme;
using platform::JsonDecoder;
using platform::JsonEncoder;

// ================================================================================================ Root

Config::Config(std::shared_ptr<Meta> meta, std::shared_ptr<Global> global,
               std::shared_ptr<ComponentSpecific> componentSpecific)
    : meta(std::move(meta)), global(std::move(global)), componentSpecific(std::move(componentSpecific)) {}

std::shared_ptr<Config::Meta> Config::Meta::decode(const JsonDecoder& d) {
  return std::make_shared<Meta>(
      Meta{.name = d.require<std::string>("name"), .version = d.require<std::string>("version")});
}

void Config::Meta::encode(JsonEncoder& e) const {
  e.encode("name", name);
  e.encode("version", version);
}

// Every call builds new objects, so merging into one default root never changes another.
std::shared_ptr<Config> Config::makeDefault() {
  return std::make_shared<Config>(std::make_shared<Meta>(Meta{.name = "config", .version = "0.03"}),
                                  Global::defaultGlobal(), ComponentSpecific::defaultComponentSpecific());
}

// Merges `other` in place. `meta` is replaced by the other root's pointer as it stands, while the
// two sections are merged in place by their own merge rules.
void Config::merge(const std::shared_ptr<Config>& other) {
  if (!other) return;
  meta = other->meta;
  global->merge(other->global);
  componentSpecific->merge(other->componentSpecific);
}

std::shared_ptr<Config> Config::decode(const JsonDecoder& d) {
  // All three sections are read with `require`, unlike the optional per-component keys inside the
  // component-specific section.
  auto meta = d.require<std::shared_ptr<Meta>>("meta");
  auto global = d.require<std::shared_ptr<Global>>("global");
  auto componentSpecific = d.require<std::shared_ptr<ComponentSpecific>>("component-specific");
  return std::make_shared<Config>(std::move(meta), std::move(global), std::move(componentSpecific));
}

void Config::encode(JsonEncoder& e) const {
  e.encode("meta", meta);
  e.encode("global", global);
  e.encode("component-specific", componentSpecific);
}

// ================================================================================================ Colour sets

bool Config::darkSelected(ColorScheme scheme) const {
  // A dark scheme with ignoreDarkMode set gives false here, so every colour-set accessor falls
  // back to its light member.
  return scheme == ColorScheme::dark && !global->palette->ignoreDarkMode;
}

namespace {

// Every colour set of the tree has a light and a dark member; one switch of the palette governs them all.
template <class Theme>
auto member(const Theme& theme, bool dark) {
  // Returns the member's shared pointer, so callers share the tree's object; a later in-place
  // merge into that object is visible to them.
  return dark ? theme.dark : theme.light;
}

}  // namespace

std::shared_ptr<Config::Global::ColorTheme::Palette> Config::palette(ColorScheme scheme) const {
  return member(*global->palette, darkSelected(scheme));
}

std::shared_ptr<Config::Global::TextFields::TextfieldColors> Config::textfieldColors(ColorScheme scheme) const {
  return member(*global->textfields->theme, darkSelected(scheme));
}

std::shared_ptr<Config::Global::TextFields::TextfieldColors> Config::searchfieldColors(ColorScheme scheme) const {
  return member(*global->searchfields->theme, darkSelected(scheme));
}

std::shared_ptr<Config::Global::DateRangeButton::DateRangeColors> Config::dateRangeColors(ColorScheme scheme) const {
  return member(*global->dateRangeButton->theme, darkSelected(scheme));
}

std::shared_ptr<Config::ComponentSpecific::CashflowColors> Config::cashflowColors(ColorScheme scheme) const {
  return member(*componentSpecific->cashflow->theme, darkSelected(scheme));
}

std::shared_ptr<Config::ComponentSpecific::TransactionDetailColors> Config::txDetailColors(ColorScheme scheme) const {
  return member(*componentSpecific->transactionDetail->theme, darkSelected(scheme));
}

std::shared_ptr<Config::ComponentSpecific::CategorySpendChartColors> Config::categorySpendChartColorTheme(
    ColorScheme scheme) const {
  return member(*componentSpecific->categorySpendChart->theme, darkSelected(scheme));
}

// Converts each segment text with `asColor` in list order, so the number of colours equals the
// number of texts in the chosen set.
std::vector<platform::Color> Config::categorySpendChartColors(ColorScheme scheme) const {
  std::vector<platform::Color> colors;
  for (const std::string& text : categorySpendChartColorTheme(scheme)->segmentColors) {
    colors.push_back(asColor(text));
  }
  return colors;
}

// ================================================================================================ Named fonts

namespace {

// Guards `installedProbe` against a concurrent `setFontProbe`.
std::mutex probeMutex;
Config::FontProbe installedProbe;

bool platformHasFont(const std::string& family) {
  Config::FontProbe probe;
  {
    std::lock_guard lock(probeMutex);
    probe = installedProbe;
  }
  // Tests inject a probe so their layouts do not depend on the machine's fonts.
  return probe ? probe(family) : platform::fontFamilyInstalled(family);
}

// Only 500 and 600 map to semibold. Any other weight, such as 400 or 700, gives regular.
platform::FontWeight faceWeight(std::int64_t weight) {
  return (weight == 500 || weight == 600) ? platform::FontWeight::semibold : platform::FontWeight::regular;
}

}  // namespace

void Config::setFontProbe(FontProbe probe) {
  std::lock_guard lock(probeMutex);
  // An empty function restores the platform's own lookup, because `platformHasFont` tests the
  // copied probe for emptiness.
  installedProbe = std::move(probe);
}

// `probed` and `face` select typography styles by pointer to member. For example, a body style of
// size 14 and weight 600 with no size argument gives a 14-point semibold font: custom when the
// probed family is installed, system otherwise.
platform::Font Config::namedFont(StylePtr probed, StylePtr face, std::optional<double> size) const {
  const auto& typography = *global->typography;
  const Global::Typography::Style& faceStyle = *(typography.*face);
  const double points = size.value_or(static_cast<double>(faceStyle.size));
  const platform::FontWeight weight = faceWeight(faceStyle.weight);
  // Only the probed family decides: when it is installed the face's family is used even if that one is not.
  if (platformHasFont((typography.*probed)->font))
    return platform::Font::custom(faceStyle.font, points).withWeight(weight);
  return platform::Font::system(points, weight);
}

using Typography = Config::Global::Typography;

// All of these accessors probe the hint style's family, so installing or lacking that one family
// switches all of them together.
platform::Font Config::h0() const { return namedFont(&Typography::hint, &Typography::h0); }
platform::Font Config::h1() const { return namedFont(&Typography::hint, &Typography::h1); }
platform::Font Config::h2() const { return namedFont(&Typography::hint, &Typography::h2); }
platform::Font Config::body() const { return namedFont(&Typography::hint, &Typography::body); }
platform::Font Config::hint() const { return namedFont(&Typography::hint, &Typography::hint); }
// The badge uses the hint face at a fixed 10 points, whatever the hint style's own size is.
platform::Font Config::badge() const { return namedFont(&Typography::hint, &Typography::hint, 10); }
platform::Font Config::textCustom(std::int64_t size) const {
  return namedFont(&Typography::hint, &Typography::body, static_cast<double>(size));
}
// Unlike the fonts above, the action and summary fonts each probe their own style's family.
platform::Font Config::actionFont() const { return namedFont(&Typography::action, &Typography::action); }
platform::Font Config::summaryValueFont() const { return namedFont(&Typography::summary, &Typography::summary); }

}  // namespace vesk
