#pragma once
// Public font records offered to hosts: `LocaleFont` names the faces of one family by weight, `FontConfig` holds
// one LocaleFont per writing script (Latin required). JSON keys are the field names ("ultraLight").

#include <optional>
#include <string>

#include "platform/foundation/Json.hpp"

namespace vesk {

struct LocaleFont {
  // Each weight not given takes the regular face name.
  explicit LocaleFont(std::string regular, std::optional<std::string> ultraLight = std::nullopt,
                      std::optional<std::string> light = std::nullopt, std::optional<std::string> thin = std::nullopt,
                      std::optional<std::string> medium = std::nullopt,
                      std::optional<std::string> semibold = std::nullopt,
                      std::optional<std::string> bold = std::nullopt, std::optional<std::string> heavy = std::nullopt);

  std::string regular, ultraLight, light, thin, medium, semibold, bold, heavy;

  LocaleFont with(std::optional<std::string> regular = std::nullopt,
                  std::optional<std::string> ultraLight = std::nullopt, std::optional<std::string> light = std::nullopt,
                  std::optional<std::string> thin = std::nullopt, std::optional<std::string> medium = std::nullopt,
                  std::optional<std::string> semibold = std::nullopt, std::optional<std::string> bold = std::nullopt,
                  std::optional<std::string> heavy = std::nullopt) const;

  // All eight keys required: decoding never falls back to the regular name.
  static LocaleFont decode(const platform::JsonDecoder& d);
  void encode(platform::JsonEncoder& e) const;
};

struct FontConfig {
  explicit FontConfig(LocaleFont latin, std::optional<LocaleFont> arabic = std::nullopt,
                      std::optional<LocaleFont> greek = std::nullopt, std::optional<LocaleFont> cyrillic = std::nullopt,
                      std::optional<LocaleFont> hebrew = std::nullopt, std::optional<LocaleFont> chinese = std::nullopt,
                      std::optional<LocaleFont> japanese = std::nullopt,
                      std::optional<LocaleFont> korean = std::nullopt);

  LocaleFont latin;
  std::optional<LocaleFont> arabic, greek, cyrillic, hebrew, chinese, japanese, korean;

  // Each given script replaces that script; there is no argument that removes a present one.
  FontConfig with(std::optional<LocaleFont> latin = std::nullopt, std::optional<LocaleFont> arabic = std::nullopt,
                  std::optional<LocaleFont> greek = std::nullopt, std::optional<LocaleFont> cyrillic = std::nullopt,
                  std::optional<LocaleFont> hebrew = std::nullopt, std::optional<LocaleFont> chinese = std::nullopt,
                  std::optional<LocaleFont> japanese = std::nullopt,
                  std::optional<LocaleFont> korean = std::nullopt) const;

  static FontConfig decode(const platform::JsonDecoder& d);
  void encode(platform::JsonEncoder& e) const;
};

}  // namespace vesk
