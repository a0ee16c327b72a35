/*
 * Implements the Objective-C theme classes ColorTheme, LocaleFont and FontConfig: their
 * constructors, the default palettes, and keyed-archive restore and store, plus VeskConfig's
 * constructor. Strings are archived flat under their property names. FontConfig stores each script
 * as a nested LocaleFont archive through the two local helpers. It writes an explicit null for an
 * absent script and accepts only the LocaleFont class when reading one back.
 */
#include "VeskSDK/config/ObjcThemes.hpp"

#include <utility>

namespace vesk::objc {

namespace {

// A null font writes a null entry rather than leaving the key out, so each of the eight script
// keys appears in every FontConfig archive.
void encodeNullable(platform::KeyedArchiver& coder, std::string_view key, const std::shared_ptr<LocaleFont>& font) {
  if (!font) {
    coder.encodeNull(key);
    return;
  }
  // The nested archiver is rooted at LocaleFont's class name, the same class decodeFont requires
  // under that key.
  platform::KeyedArchiver nested{std::string(LocaleFont::className)};
  font->encodeWithCoder(nested);
  coder.encodeObject(key, nested);
}

std::shared_ptr<LocaleFont> decodeFont(platform::KeyedUnarchiver& coder, std::string_view key) {
  // Only LocaleFont is allowed for the nested object. When decodeObject gives nothing for the key,
  // the script restores as a null pointer.
  std::optional<platform::KeyedUnarchiver> nested = coder.decodeObject(key, {std::string(LocaleFont::className)});
  return nested ? LocaleFont::initWithCoder(*nested) : nullptr;
}

}  // namespace

// ================================================================================================ ColorTheme

ColorTheme::ColorTheme(std::optional<std::string> primary, std::optional<std::string> secondary,
                       std::optional<std::string> background, std::optional<std::string> foreground,
                       std::optional<std::string> cardBackground, std::optional<std::string> cardForeground)
    : primary(std::move(primary)),
      secondary(std::move(secondary)),
      background(std::move(background)),
      foreground(std::move(foreground)),
      cardBackground(std::move(cardBackground)),
      cardForeground(std::move(cardForeground)) {}

std::shared_ptr<ColorTheme> ColorTheme::defaultValue() {
  // Light palette: black text on white backgrounds and cards. Primary and secondary are the same
  // as in the dark palette.
  return std::make_shared<ColorTheme>("0b6666", "97aabd", "ffffff", "000000", "ffffff", "000000");
}

std::shared_ptr<ColorTheme> ColorTheme::defaultDarkValue() {
  // Swaps background with foreground, and cardBackground with cardForeground, relative to
  // defaultValue, giving white text on black.
  return std::make_shared<ColorTheme>("0b6666", "97aabd", "000000", "ffffff", "000000", "ffffff");
}

std::shared_ptr<ColorTheme> ColorTheme::initWithCoder(platform::KeyedUnarchiver& coder) {
  // Each colour is read under its property name, the same keys encodeWithCoder writes, and passed
  // to the constructor as read.
  auto primary = coder.decodeString("primary");
  auto secondary = coder.decodeString("secondary");
  auto background = coder.decodeString("background");
  auto foreground = coder.decodeString("foreground");
  auto cardBackground = coder.decodeString("cardBackground");
  auto cardForeground = coder.decodeString("cardForeground");
  return std::make_shared<ColorTheme>(std::move(primary), std::move(secondary), std::move(background),
                                      std::move(foreground), std::move(cardBackground), std::move(cardForeground));
}

void ColorTheme::encodeWithCoder(platform::KeyedArchiver& coder) const {
  coder.encodeOptionalString("primary", primary);
  coder.encodeOptionalString("secondary", secondary);
  coder.encodeOptionalString("background", background);
  coder.encodeOptionalString("foreground", foreground);
  coder.encodeOptionalString("cardBackground", cardBackground);
  coder.encodeOptionalString("cardForeground", cardForeground);
}

// ================================================================================================ LocaleFont

LocaleFont::LocaleFont(std::optional<std::string> regular, std::optional<std::string> ultraLight,
                       std::optional<std::string> light, std::optional<std::string> thin,
                       std::optional<std::string> medium, std::optional<std::string> semibold,
                       std::optional<std::string> bold, std::optional<std::string> heavy)
    : regular(regular),
      ultraLight(ultraLight ? std::move(ultraLight) : regular),
      light(light ? std::move(light) : regular),
      thin(thin ? std::move(thin) : regular),
      medium(medium ? std::move(medium) : regular),
      semibold(semibold ? std::move(semibold) : regular),
      bold(bold ? std::move(bold) : regular),
      heavy(heavy ? std::move(heavy) : regular) {}

std::shared_ptr<LocaleFont> LocaleFont::initWithCoder(platform::KeyedUnarchiver& coder) {
  // Built empty, then filled key by key: a weight missing from the archive stays nothing (no regular fallback).
  auto font = std::make_shared<LocaleFont>(std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                           std::nullopt, std::nullopt, std::nullopt);
  font->regular = coder.decodeString("regular");
  font->ultraLight = coder.decodeString("ultraLight");
  font->light = coder.decodeString("light");
  font->thin = coder.decodeString("thin");
  font->medium = coder.decodeString("medium");
  font->semibold = coder.decodeString("semibold");
  font->bold = coder.decodeString("bold");
  font->heavy = coder.decodeString("heavy");
  return font;
}

// Each weight is written as optional, because after restoring an archive that lacked a key that
// weight holds nothing.
void LocaleFont::encodeWithCoder(platform::KeyedArchiver& coder) const {
  coder.encodeOptionalString("regular", regular);
  coder.encodeOptionalString("ultraLight", ultraLight);
  coder.encodeOptionalString("light", light);
  coder.encodeOptionalString("thin", thin);
  coder.encodeOptionalString("medium", medium);
  coder.encodeOptionalString("semibold", semibold);
  coder.encodeOptionalString("bold", bold);
  coder.encodeOptionalString("heavy", heavy);
}

// ================================================================================================ FontConfig

FontConfig::FontConfig(std::shared_ptr<LocaleFont> latin, std::shared_ptr<LocaleFont> arabic,
                       std::shared_ptr<LocaleFont> greek, std::shared_ptr<LocaleFont> cyrillic,
                       std::shared_ptr<LocaleFont> hebrew, std::shared_ptr<LocaleFont> chinese,
                       std::shared_ptr<LocaleFont> japanese, std::shared_ptr<LocaleFont> korean)
    : latin(std::move(latin)),
      arabic(std::move(arabic)),
      greek(std::move(greek)),
      cyrillic(std::move(cyrillic)),
      hebrew(std::move(hebrew)),
      chinese(std::move(chinese)),
      japanese(std::move(japanese)),
      korean(std::move(korean)) {}

std::shared_ptr<FontConfig> FontConfig::initWithCoder(platform::KeyedUnarchiver& coder) {
  // Latin goes through decodeFont like every other script. When no object is found, latin restores
  // as null rather than failing this restore.
  auto latin = decodeFont(coder, "latin");
  auto arabic = decodeFont(coder, "arabic");
  auto greek = decodeFont(coder, "greek");
  auto cyrillic = decodeFont(coder, "cyrillic");
  auto hebrew = decodeFont(coder, "hebrew");
  auto chinese = decodeFont(coder, "chinese");
  auto japanese = decodeFont(coder, "japanese");
  auto korean = decodeFont(coder, "korean");
  // The eight pointers are moved into one new FontConfig, which therefore shares each LocaleFont
  // object with nothing but these locals' former owners.
  return std::make_shared<FontConfig>(std::move(latin), std::move(arabic), std::move(greek), std::move(cyrillic),
                                      std::move(hebrew), std::move(chinese), std::move(japanese), std::move(korean));
}

void FontConfig::encodeWithCoder(platform::KeyedArchiver& coder) const {
  // Keys are written in the same order and under the same names that initWithCoder reads.
  encodeNullable(coder, "latin", latin);
  encodeNullable(coder, "arabic", arabic);
  encodeNullable(coder, "greek", greek);
  encodeNullable(coder, "cyrillic", cyrillic);
  encodeNullable(coder, "hebrew", hebrew);
  encodeNullable(coder, "chinese", chinese);
  encodeNullable(coder, "japanese", japanese);
  encodeNullable(coder, "korean", korean);
}

// ================================================================================================ VeskConfig

VeskConfig::VeskConfig(std::shared_ptr<ColorTheme> colorTheme, std::shared_ptr<ColorTheme> darkTheme,
                       std::optional<double> borderRadius, std::optional<double> verticalPadding,
                       std::shared_ptr<FontConfig> fontConfig, std::shared_ptr<ButtonTheme> buttonTheme,
                       std::shared_ptr<TextFieldTheme> textFieldTheme)
    : colorTheme(std::move(colorTheme)),
      darkTheme(std::move(darkTheme)),
      borderRadius(borderRadius),
      verticalPadding(verticalPadding),
      fontConfig(std::move(fontConfig)),
      buttonTheme(std::move(buttonTheme)),
      textFieldTheme(std::move(textFieldTheme)) {}

}  // namespace vesk::objc
