#include "VeskSDK/config/Config.hpp"

#include <mutex>
#include <utility>

#include "VeskSDK/core/ColorUtilities.hpp"

namespace vesk {

using platform::ColorScheme;
using platform::JsonDecoder;
using platform::JsonEncoder;

// ================================================================================================ Root

Config::Config(std::shared_ptr<Meta> meta, std::shared_ptr<Global> global,
               std::shared_ptr<ComponentSpecific> componentSpecific)
    : meta(std::move(meta)), global(std::move(global)), componentSpecific(std::move(componentSpecific)) {}

std::shared_ptr<Config::Meta> Config::Meta::decode(const JsonDecoder& d) {
  return std::make_shared<Meta>(Meta{.name = d.require<std::string>("name"),
                                     .version = d.require<std::string>("version")});
}

void Config::Meta::encode(JsonEncoder& e) const {
  e.encode("name", name);
  e.encode("version", version);
}

std::shared_ptr<Config> Config::makeDefault() {
  return std::make_shared<Config>(std::make_shared<Meta>(Meta{.name = "config", .version = "0.03"}),
                                  Global::defaultGlobal(), ComponentSpecific::defaultComponentSpecific());
}

void Config::merge(const std::shared_ptr<Config>& other) {
  if (!other) return;
  meta = other->meta;
  global->merge(other->global);
  componentSpecific->merge(other->componentSpecific);
}

std::shared_ptr<Config> Config::decode(const JsonDecoder& d) {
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
  return scheme == ColorScheme::dark && !global->palette->ignoreDarkMode;
}

std::shared_ptr<Config::Global::ColorTheme::Palette> Config::palette(ColorScheme scheme) const {
  const auto& theme = *global->palette;
  return darkSelected(scheme) ? theme.dark : theme.light;
}

std::shared_ptr<Config::Global::TextFields::TextfieldColors> Config::textfieldColors(ColorScheme scheme) const {
  const auto& theme = *global->textfields->theme;
  return darkSelected(scheme) ? theme.dark : theme.light;
}

std::shared_ptr<Config::Global::TextFields::TextfieldColors> Config::searchfieldColors(ColorScheme scheme) const {
  const auto& theme = *global->searchfields->theme;
  return darkSelected(scheme) ? theme.dark : theme.light;
}

std::shared_ptr<Config::Global::DateRangeButton::DateRangeColors> Config::dateRangeColors(ColorScheme scheme) const {
  const auto& theme = *global->dateRangeButton->theme;
  return darkSelected(scheme) ? theme.dark : theme.light;
}

std::shared_ptr<Config::ComponentSpecific::CashflowColors> Config::cashflowColors(ColorScheme scheme) const {
  const auto& theme = *componentSpecific->cashflow->theme;
  return darkSelected(scheme) ? theme.dark : theme.light;
}

std::shared_ptr<Config::ComponentSpecific::TransactionDetailColors> Config::txDetailColors(ColorScheme scheme) const {
  const auto& theme = *componentSpecific->transactionDetail->theme;
  return darkSelected(scheme) ? theme.dark : theme.light;
}

std::shared_ptr<Config::ComponentSpecific::CategorySpendChartColors> Config::categorySpendChartColorTheme(
    ColorScheme scheme) const {
  const auto& theme = *componentSpecific->categorySpendChart->theme;
  return darkSelected(scheme) ? theme.dark : theme.light;
}

std::vector<platform::Color> Config::categorySpendChartColors(ColorScheme scheme) const {
  std::vector<platform::Color> colors;
  for (const std::string& text : categorySpendChartColorTheme(scheme)->segmentColors) {
    colors.push_back(asColor(text));
  }
  return colors;
}

// ================================================================================================ Named fonts

namespace {

std::mutex probeMutex;
Config::FontProbe installedProbe;

bool platformHasFont(const std::string& family) {
  Config::FontProbe probe;
  {
    std::lock_guard lock(probeMutex);
    probe = installedProbe;
  }
  // The platform layer offers no font-family lookup yet, so without an injected probe no family counts as
  // installed and every named font resolves to the system font.
  return probe ? probe(family) : false;
}

platform::FontWeight faceWeight(std::int64_t weight) {
  return (weight == 500 || weight == 600) ? platform::FontWeight::semibold : platform::FontWeight::regular;
}

}  // namespace

void Config::setFontProbe(FontProbe probe) {
  std::lock_guard lock(probeMutex);
  installedProbe = std::move(probe);
}

platform::Font Config::namedFont(const Global::Typography::Style& probed, const Global::Typography::Style& face,
                                 double size) const {
  const platform::FontWeight weight = faceWeight(face.weight);
  // Only the probed family decides: when it is installed the face's family is used even if that one is not.
  if (platformHasFont(probed.font)) return platform::Font::custom(face.font, size).withWeight(weight);
  return platform::Font::system(size, weight);
}

platform::Font Config::h0() const {
  const auto& t = *global->typography;
  return namedFont(*t.hint, *t.h0, static_cast<double>(t.h0->size));
}

platform::Font Config::h1() const {
  const auto& t = *global->typography;
  return namedFont(*t.hint, *t.h1, static_cast<double>(t.h1->size));
}

platform::Font Config::h2() const {
  const auto& t = *global->typography;
  return namedFont(*t.hint, *t.h2, static_cast<double>(t.h2->size));
}

platform::Font Config::body() const {
  const auto& t = *global->typography;
  return namedFont(*t.hint, *t.body, static_cast<double>(t.body->size));
}

platform::Font Config::hint() const {
  const auto& t = *global->typography;
  return namedFont(*t.hint, *t.hint, static_cast<double>(t.hint->size));
}

platform::Font Config::badge() const {
  const auto& t = *global->typography;
  return namedFont(*t.hint, *t.hint, 10);
}

platform::Font Config::textCustom(std::int64_t size) const {
  const auto& t = *global->typography;
  return namedFont(*t.hint, *t.body, static_cast<double>(size));
}

platform::Font Config::actionFont() const {
  const auto& t = *global->typography;
  return namedFont(*t.action, *t.action, static_cast<double>(t.action->size));
}

platform::Font Config::summaryValueFont() const {
  const auto& t = *global->typography;
  return namedFont(*t.summary, *t.summary, static_cast<double>(t.summary->size));
}

}  // namespace vesk
