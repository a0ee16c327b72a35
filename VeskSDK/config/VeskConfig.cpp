/*
 * Stores an optional-field theme record and turns it into concrete colours and fonts where they
 * are used. The private AsGiven constructor stores fields untouched; the default record and decode
 * use it. The public constructor fills absent fields from defaultValue(). The with() copies
 * overlay their arguments on this record and then pass through the public constructor, so their
 * results have defaults filled. The colour accessors share themeColor, which picks the light or
 * dark theme per scheme, and getFont picks a script record from the device's first preferred
 * language.
 */
#include "VeskSDK/config/VeskConfig.hpp"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "VeskSDK/core/ColorUtilities.hpp"
#include "platform/foundation/DeviceSettings.hpp"

namespace vesk {

using platform::ColorScheme;

// ================================================================================================ Construction

VeskConfig::VeskConfig(AsGiven, std::optional<ColorTheme> colorTheme, std::optional<ColorTheme> darkTheme,
                       std::optional<double> borderRadius, std::optional<double> verticalPadding,
                       std::optional<FontConfig> fontConfig, std::optional<ButtonTheme> buttonTheme,
                       std::optional<TextFieldTheme> textfieldTheme)
    : colorTheme_(std::move(colorTheme)),
      darkTheme_(std::move(darkTheme)),
      borderRadius_(borderRadius),
      verticalPadding_(verticalPadding),
      fontConfig_(std::move(fontConfig)),
      buttonTheme_(std::move(buttonTheme)),
      textfieldTheme_(std::move(textfieldTheme)) {}

VeskConfig::VeskConfig(std::optional<ColorTheme> colorTheme, std::optional<ColorTheme> darkTheme,
                       std::optional<double> borderRadius, std::optional<double> verticalPadding,
                       std::optional<FontConfig> fontConfig, std::optional<ButtonTheme> buttonTheme,
                       std::optional<TextFieldTheme> textfieldTheme) {
  // defaultValue() builds its record with the AsGiven constructor, so reading it here never calls
  // back into this constructor.
  const VeskConfig& fallback = defaultValue();
  colorTheme_ = colorTheme ? std::move(colorTheme) : fallback.colorTheme_;
  darkTheme_ = darkTheme ? std::move(darkTheme) : fallback.darkTheme_;
  borderRadius_ = borderRadius ? borderRadius : fallback.borderRadius_;
  verticalPadding_ = verticalPadding ? verticalPadding : fallback.verticalPadding_;
  // Taken as given, with no fallback; the default record's font configuration is absent, so an
  // absent argument still leads getFont to the system font.
  fontConfig_ = std::move(fontConfig);
  buttonTheme_ = buttonTheme ? std::move(buttonTheme) : fallback.buttonTheme_;
  textfieldTheme_ = textfieldTheme ? std::move(textfieldTheme) : fallback.textfieldTheme_;
}

// Default numbers are 15 for the border radius and 7.5 for the vertical padding; the font
// configuration is absent.
const VeskConfig& VeskConfig::defaultValue() {
  // A function-local static: built under the language's once-only guard.
  static const VeskConfig value(AsGiven{}, ColorTheme::defaultValue(), ColorTheme::defaultDarkValue(), 15.0, 7.5,
                                std::nullopt, ButtonTheme::defaultValue(), TextFieldTheme::defaultValue());
  return value;
}

VeskConfig VeskConfig::with(std::optional<ColorTheme> colorTheme, std::optional<ColorTheme> darkTheme,
                            std::optional<double> borderRadius, std::optional<double> verticalPadding,
                            std::optional<FontConfig> fontConfig, std::optional<ButtonTheme> buttonTheme,
                            std::optional<TextFieldTheme> textfieldTheme) const {
  // Arguments win over this record's values, and the result passes through the public constructor,
  // so a field absent on both sides takes the default record's value. For example, a decoded
  // record without "border_radius", copied with no border radius argument, comes back with 15.0.
  return VeskConfig(colorTheme_.value_or(ColorTheme::defaultValue()).with(colorTheme),
                    darkTheme_.value_or(ColorTheme::defaultDarkValue()).with(darkTheme),
                    borderRadius ? borderRadius : borderRadius_, verticalPadding ? verticalPadding : verticalPadding_,
                    fontConfig ? std::move(fontConfig) : fontConfig_,
                    buttonTheme_.value_or(ButtonTheme::defaultValue()).with(buttonTheme),
                    textfieldTheme_.value_or(TextFieldTheme::defaultValue()).with(textfieldTheme));
}

VeskConfig VeskConfig::with(const std::optional<VeskConfig>& other) const {
  // An absent record overrides nothing, but the result still goes through the public constructor,
  // so absent numbers come back filled from the default record.
  if (!other) return with();
  return with(other->colorTheme_, other->darkTheme_, other->borderRadius_, other->verticalPadding_, other->fontConfig_,
              other->buttonTheme_, other->textfieldTheme_);
}

// ================================================================================================ Colours

platform::Color VeskConfig::themeColor(ColorScheme scheme, std::optional<std::string> ColorTheme::*field) const {
  const bool dark = scheme == ColorScheme::dark;
  // Dark reads only darkTheme_; every other scheme reads colorTheme_.
  const std::optional<ColorTheme>& theme = dark ? darkTheme_ : colorTheme_;
  // The pointer to member reads one field, so a theme that is present but lacks that field still
  // falls through to the default below.
  if (theme && (*theme).*field) return asColor(*((*theme).*field));
  // Per field, and the dark fallback never borrows the record's own light theme.
  const ColorTheme fallback = dark ? ColorTheme::defaultDarkValue() : ColorTheme::defaultValue();
  // A default field that is itself absent becomes "", which asColor turns into the clear colour.
  // Example: in dark mode, with darkTheme_ lacking primary, primaryColor returns the default dark
  // primary even when colorTheme_ has one.
  return asColor((fallback.*field).value_or(""));
}

platform::Color VeskConfig::bg(ColorScheme scheme) const { return themeColor(scheme, &ColorTheme::background); }
platform::Color VeskConfig::fg(ColorScheme scheme) const { return themeColor(scheme, &ColorTheme::foreground); }
platform::Color VeskConfig::cardBg(ColorScheme scheme) const { return themeColor(scheme, &ColorTheme::cardBackground); }
platform::Color VeskConfig::cardFg(ColorScheme scheme) const { return themeColor(scheme, &ColorTheme::cardForeground); }
platform::Color VeskConfig::primaryColor(ColorScheme scheme) const { return themeColor(scheme, &ColorTheme::primary); }
platform::Color VeskConfig::secondaryColor(ColorScheme scheme) const {
  return themeColor(scheme, &ColorTheme::secondary);
}

platform::Color VeskConfig::accentColor(ColorScheme scheme) const {
  // components rounds each channel to 1/255 and gives all zeros for a colour outside 0...1, which
  // makes the accent mid grey at zero opacity. Example: primary (0.2, 0.6, 0.9, 1) gives (0.7, 1,
  // 1, 1).
  const ColorComponents c = components(primaryColor(scheme));
  return platform::Color::rgb(std::min(c.r + 0.5, 1.0), std::min(c.g + 0.5, 1.0), std::min(c.b + 0.5, 1.0), c.a);
}

platform::Color VeskConfig::iconButtonBg(ColorScheme scheme) const { return fg(scheme).opacity(0.05); }

// ================================================================================================ Fonts

namespace {

std::string lowercased(std::string_view text) {
  std::string out(text);
  // The unsigned char cast keeps non-ASCII bytes from reaching tolower as negative values.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

std::vector<std::string> subtags(std::string_view tag) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // Splits on both '-' and '_' and lowercases each piece. The <= test lets an empty tag or a
  // trailing separator yield an empty last piece, so the vector always has at least one element.
  // Example: "zh-Hant-HK" gives zh, hant, hk.
  while (start <= tag.size()) {
    const std::size_t end = tag.find_first_of("-_", start);
    const std::size_t stop = end == std::string_view::npos ? tag.size() : end;
    parts.push_back(lowercased(tag.substr(start, stop - start)));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return parts;
}

}  // namespace

FontScript fontScriptForLanguage(std::string_view languageTag) {
  // Whole-tag equality would send "ar-AE" or "en-US" to Latin; the language subtag decides instead.
  const std::vector<std::string> parts = subtags(languageTag);
  // front() always has an element because subtags always pushes one; an empty tag gives "" and so
  // Latin.
  const std::string& language = parts.front();
  if (language == "ar") return FontScript::arabic;
  if (language == "ru" || language == "uk") return FontScript::cyrillic;
  if (language == "el") return FontScript::greek;
  if (language == "he") return FontScript::hebrew;
  if (language == "ja") return FontScript::japanese;
  if (language == "ko") return FontScript::korean;
  // Chinese needs a further subtag: a bare "zh", or "zh-CN" with parts zh and cn, matches none of
  // the three and gets Latin.
  if (language == "zh") {
    const bool chineseScriptOrRegion = std::any_of(parts.begin() + 1, parts.end(), [](const std::string& part) {
      return part == "hans" || part == "hant" || part == "hk";
    });
    if (chineseScriptOrRegion) return FontScript::chinese;
  }
  return FontScript::latin;
}

platform::Font VeskConfig::getFont(double size, platform::FontWeight weight, platform::FontDesign design) const {
  // design reaches only the system font; the custom path below takes a face name and a size alone.
  if (!fontConfig_) return platform::Font::system(size, weight, design);

  const std::vector<std::string> languages = platform::DeviceSettings::current().preferredLanguages();
  // Only the first preferred language counts; an empty list means Latin.
  const FontScript script = languages.empty() ? FontScript::latin : fontScriptForLanguage(languages.front());
  const FontConfig& fonts = *fontConfig_;
  const std::optional<LocaleFont>* chosen = nullptr;
  switch (script) {
    case FontScript::arabic:
      chosen = &fonts.arabic;
      break;
    case FontScript::greek:
      chosen = &fonts.greek;
      break;
    case FontScript::cyrillic:
      chosen = &fonts.cyrillic;
      break;
    case FontScript::hebrew:
      chosen = &fonts.hebrew;
      break;
    case FontScript::chinese:
      chosen = &fonts.chinese;
      break;
    case FontScript::japanese:
      chosen = &fonts.japanese;
      break;
    case FontScript::korean:
      chosen = &fonts.korean;
      break;
    case FontScript::latin:
      break;
  }
  // Latin leaves the pointer null, and a script whose record is absent holds an empty optional;
  // both use fonts.latin.
  const LocaleFont& faces = (chosen && *chosen) ? **chosen : fonts.latin;

  using W = platform::FontWeight;
  // Regular is the starting face, so black, which has no field of its own, also gets the regular
  // face.
  const std::string* face = &faces.regular;
  switch (weight) {
    case W::bold:
      face = &faces.bold;
      break;
    case W::heavy:
      face = &faces.heavy;
      break;
    case W::light:
      face = &faces.light;
      break;
    case W::medium:
      face = &faces.medium;
      break;
    case W::semibold:
      face = &faces.semibold;
      break;
    case W::thin:
      face = &faces.thin;
      break;
    case W::ultraLight:
      face = &faces.ultraLight;
      break;
    case W::regular:
    case W::black:
      break;
  }
  return platform::Font::custom(*face, size);
}

// ================================================================================================ Coding

VeskConfig VeskConfig::decode(const platform::JsonDecoder& d) {
  // Each key is read on its own, so a decode followed by an encode keeps the same top-level keys
  // present.
  auto colorTheme = d.optional<ColorTheme>("color_theme");
  auto darkTheme = d.optional<ColorTheme>("dark_theme");
  auto borderRadius = d.optional<double>("border_radius");
  auto verticalPadding = d.optional<double>("vertical_padding");
  auto fontConfig = d.optional<FontConfig>("font_config");
  auto buttonTheme = d.optional<ButtonTheme>("button_theme");
  auto textfieldTheme = d.optional<TextFieldTheme>("textfield_theme");
  // Decoding fills no defaults: the accessors and the copies supply them later.
  return VeskConfig(AsGiven{}, std::move(colorTheme), std::move(darkTheme), borderRadius, verticalPadding,
                    std::move(fontConfig), std::move(buttonTheme), std::move(textfieldTheme));
}

void VeskConfig::encode(platform::JsonEncoder& e) const {
  // Writes the same keys decode reads, in the same order.
  e.encodeIfPresent("color_theme", colorTheme_);
  e.encodeIfPresent("dark_theme", darkTheme_);
  e.encodeIfPresent("border_radius", borderRadius_);
  e.encodeIfPresent("vertical_padding", verticalPadding_);
  e.encodeIfPresent("font_config", fontConfig_);
  e.encodeIfPresent("button_theme", buttonTheme_);
  e.encodeIfPresent("textfield_theme", textfieldTheme_);
}

}  // namespace vesk
