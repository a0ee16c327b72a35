#pragma once
// The public theme record offered to hosts: colour themes for light and dark, a border radius, a vertical padding,
// custom font faces per script, and a button and a text-field theme. Not the configuration tree (`Config`) and not
// the "VeskConfig" data asset: nothing converts between them, and no screen of the kit reads this record.
// JSON keys are snake_case at the top level ("color_theme"); the members keep their own keys.

#include <optional>

#include "VeskSDK/config/ColorTheme.hpp"
#include "VeskSDK/config/ControlTheme.hpp"
#include "VeskSDK/config/FontConfig.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/graphics/Color.hpp"
#include "platform/ui/graphics/Font.hpp"

namespace vesk {

class VeskConfig {
 public:
  // Memberwise: every field not given but `fontConfig` takes the default record's value.
  explicit VeskConfig(std::optional<ColorTheme> colorTheme = std::nullopt,
                      std::optional<ColorTheme> darkTheme = std::nullopt,
                      std::optional<double> borderRadius = std::nullopt,
                      std::optional<double> verticalPadding = std::nullopt,
                      std::optional<FontConfig> fontConfig = std::nullopt,
                      std::optional<ButtonTheme> buttonTheme = std::nullopt,
                      std::optional<TextFieldTheme> textfieldTheme = std::nullopt);

  // Built once, on first use, and never changed.
  static const VeskConfig& defaultValue();

  // Fields ---------------------------------------------------------------------------------------
  const std::optional<ColorTheme>& colorTheme() const { return colorTheme_; }
  const std::optional<ColorTheme>& darkTheme() const { return darkTheme_; }
  const std::optional<double>& borderRadius() const { return borderRadius_; }
  const std::optional<double>& verticalPadding() const { return verticalPadding_; }
  const std::optional<FontConfig>& fontConfig() const { return fontConfig_; }
  const std::optional<ButtonTheme>& buttonTheme() const { return buttonTheme_; }
  const std::optional<TextFieldTheme>& textfieldTheme() const { return textfieldTheme_; }

  // Copies with overrides --------------------------------------------------------------------------
  // Colour and control themes are overlaid field by field on this record's (or the default's) themes; numbers
  // and the font configuration are replaced whole. No argument removes a present value.
  VeskConfig with(std::optional<ColorTheme> colorTheme = std::nullopt,
                  std::optional<ColorTheme> darkTheme = std::nullopt, std::optional<double> borderRadius = std::nullopt,
                  std::optional<double> verticalPadding = std::nullopt,
                  std::optional<FontConfig> fontConfig = std::nullopt,
                  std::optional<ButtonTheme> buttonTheme = std::nullopt,
                  std::optional<TextFieldTheme> textfieldTheme = std::nullopt) const;
  VeskConfig with(const std::optional<VeskConfig>& other) const;

  // Colours of the theme of `scheme` ------------------------------------------------------------------
  // A missing theme or field falls back to the same field of the default theme of that scheme; "" is clear.
  platform::Color bg(platform::ColorScheme scheme) const;
  platform::Color fg(platform::ColorScheme scheme) const;
  platform::Color cardBg(platform::ColorScheme scheme) const;
  platform::Color cardFg(platform::ColorScheme scheme) const;
  platform::Color primaryColor(platform::ColorScheme scheme) const;
  platform::Color secondaryColor(platform::ColorScheme scheme) const;
  // The primary colour lightened by half of full scale per channel (capped at 1), alpha kept.
  platform::Color accentColor(platform::ColorScheme scheme) const;
  // The foreground at 5 per cent of its opacity.
  platform::Color iconButtonBg(platform::ColorScheme scheme) const;

  // Fonts ----------------------------------------------------------------------------------------
  // The system font without a font configuration; otherwise the face of `weight` from the script record of the
  // user's first preferred language (Latin when that script is absent or the language has no script row).
  platform::Font getFont(double size, platform::FontWeight weight,
                         platform::FontDesign design = platform::FontDesign::standard) const;

  // Coding: a missing or null key leaves the field absent; absent fields are left out when encoding.
  static VeskConfig decode(const platform::JsonDecoder& d);
  void encode(platform::JsonEncoder& e) const;

 private:
  struct AsGiven {};
  VeskConfig(AsGiven, std::optional<ColorTheme> colorTheme, std::optional<ColorTheme> darkTheme,
             std::optional<double> borderRadius, std::optional<double> verticalPadding,
             std::optional<FontConfig> fontConfig, std::optional<ButtonTheme> buttonTheme,
             std::optional<TextFieldTheme> textfieldTheme);

  platform::Color themeColor(platform::ColorScheme scheme, std::optional<std::string> ColorTheme::*field) const;

  std::optional<ColorTheme> colorTheme_;
  std::optional<ColorTheme> darkTheme_;
  std::optional<double> borderRadius_;
  std::optional<double> verticalPadding_;
  std::optional<FontConfig> fontConfig_;
  std::optional<ButtonTheme> buttonTheme_;
  std::optional<TextFieldTheme> textfieldTheme_;
};

// The script record that `getFont` reads for a language tag ("ar-AE", "zh-Hant-HK", "en_US"): matched on the
// language subtag, and for Chinese on its script ("Hans", "Hant") or the region "HK". Exposed for tests.
enum class FontScript { latin, arabic, greek, cyrillic, hebrew, chinese, japanese, korean };
FontScript fontScriptForLanguage(std::string_view languageTag);

}  // namespace vesk
