#pragma once
// Public button and text-field theme records offered to hosts: an outline kind, a corner radius, a stroke width
// and an outlined flag, every field optional, JSON keys in snake_case. Carried, coded and overlaid only.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Json.hpp"

namespace vesk {

struct ButtonTheme {
  enum class VeskButtonType { regular, bevel };
  static constexpr std::array allCases{VeskButtonType::regular, VeskButtonType::bevel};

  std::optional<VeskButtonType> type = std::nullopt;
  std::optional<double> borderRadius = std::nullopt;
  std::optional<double> strokeWidth = std::nullopt;
  std::optional<bool> outlined = std::nullopt;

  static ButtonTheme defaultValue();  // regular, 70.0, 2.0, not outlined

  ButtonTheme with(std::optional<VeskButtonType> type = std::nullopt, std::optional<double> borderRadius = std::nullopt,
                   std::optional<double> strokeWidth = std::nullopt, std::optional<bool> outlined = std::nullopt) const;
  ButtonTheme with(const std::optional<ButtonTheme>& other) const;

  static ButtonTheme decode(const platform::JsonDecoder& d);
  void encode(platform::JsonEncoder& e) const;
};

struct TextFieldTheme {
  enum class VeskTextFieldType { regular, bevel, underlined };
  static constexpr std::array allCases{VeskTextFieldType::regular, VeskTextFieldType::bevel,
                                       VeskTextFieldType::underlined};

  std::optional<VeskTextFieldType> type = std::nullopt;
  std::optional<double> borderRadius = std::nullopt;
  std::optional<double> strokeWidth = std::nullopt;
  std::optional<bool> outlined = std::nullopt;

  static TextFieldTheme defaultValue();  // regular, 10.0, 1.0, not outlined

  TextFieldTheme with(std::optional<VeskTextFieldType> type = std::nullopt,
                      std::optional<double> borderRadius = std::nullopt,
                      std::optional<double> strokeWidth = std::nullopt,
                      std::optional<bool> outlined = std::nullopt) const;
  TextFieldTheme with(const std::optional<TextFieldTheme>& other) const;

  static TextFieldTheme decode(const platform::JsonDecoder& d);
  void encode(platform::JsonEncoder& e) const;
};

// Raw texts, matched exactly and case-sensitively ("Regular", "Bevel", "Underlined"); nothing for any other text.
std::string_view rawValue(ButtonTheme::VeskButtonType type);
std::string_view rawValue(TextFieldTheme::VeskTextFieldType type);
std::optional<ButtonTheme::VeskButtonType> buttonTypeFromRawValue(std::string_view text);
std::optional<TextFieldTheme::VeskTextFieldType> textFieldTypeFromRawValue(std::string_view text);

}  // namespace vesk

namespace platform {

template <>
struct JsonCoder<vesk::ButtonTheme::VeskButtonType> {
  static vesk::ButtonTheme::VeskButtonType decode(const JsonDecoder& d);
  static Json encode(vesk::ButtonTheme::VeskButtonType type);
};

template <>
struct JsonCoder<vesk::TextFieldTheme::VeskTextFieldType> {
  static vesk::TextFieldTheme::VeskTextFieldType decode(const JsonDecoder& d);
  static Json encode(vesk::TextFieldTheme::VeskTextFieldType type);
};

}  // namespace platform
