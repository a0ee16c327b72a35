#pragma once
// Public colour theme record offered to hosts: six optional colour texts (hexadecimal RGB digits, no "#"),
// JSON keys are the field names ("cardBackground"). Carried, coded and overlaid; no screen of the kit reads it.
//
// Coding convenience (init(data:), init(_:using:), init(fromURL:), jsonData(), jsonString(encoding:)) comes from
// VeskSDK/core/RecordCoding.hpp: `vesk::fromData<ColorTheme>(bytes)`, `vesk::jsonData(theme)`, ...

#include <optional>
#include <string>

#include "platform/foundation/Json.hpp"

namespace vesk {

struct ColorTheme {
  std::optional<std::string> primary = std::nullopt;
  std::optional<std::string> secondary = std::nullopt;
  std::optional<std::string> background = std::nullopt;
  std::optional<std::string> foreground = std::nullopt;
  std::optional<std::string> cardBackground = std::nullopt;
  std::optional<std::string> cardForeground = std::nullopt;

  // Every field present; a copy of a value built once.
  static ColorTheme defaultValue();
  static ColorTheme defaultDarkValue();

  // A copy in which every given argument replaces its field; an absent one keeps it.
  ColorTheme with(std::optional<std::string> primary = std::nullopt,
                  std::optional<std::string> secondary = std::nullopt,
                  std::optional<std::string> background = std::nullopt,
                  std::optional<std::string> foreground = std::nullopt,
                  std::optional<std::string> cardBackground = std::nullopt,
                  std::optional<std::string> cardForeground = std::nullopt) const;
  // Overlay: each field present in `other` wins; an absent `other` gives an unchanged copy.
  ColorTheme with(const std::optional<ColorTheme>& other) const;

  static ColorTheme decode(const platform::JsonDecoder& d);
  void encode(platform::JsonEncoder& e) const;
};

}  // namespace vesk
