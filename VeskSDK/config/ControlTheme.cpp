/*
 * Implements the button and text-field theme records on shared templates. Each record's overlay,
 * JSON decode and JSON encode forward to one generic helper, so a field added to both structs must
 * also be added in changed, decodeTheme and encodeTheme. The outline kinds travel as text:
 * rawValue gives each kind's text, and the FromRawValue functions scan allCases for a match. The
 * platform JsonCoder specialisations at the end use these pairs to write a kind as a JSON string
 * and to read it back, failing the decode on unknown text.
 */
#include "VeskSDK/config/ControlTheme.hpp"

namespace vesk {

namespace {

// The two records share their shape, coding and overlay; only the kind enumeration and the defaults differ.
template <class Theme>
Theme changed(const Theme& base, decltype(Theme::type) type, std::optional<double> borderRadius,
              std::optional<double> strokeWidth, std::optional<bool> outlined) {
  // Starts from a copy of base and replaces only the fields whose argument holds a value, so no
  // argument can clear a field. Example: the button default {regular, 70, 2, false} with
  // borderRadius 12 gives {regular, 12, 2, false}.
  Theme result = base;
  if (type) result.type = type;
  if (borderRadius) result.borderRadius = borderRadius;
  if (strokeWidth) result.strokeWidth = strokeWidth;
  if (outlined) result.outlined = outlined;
  return result;
}

// Every key is optional, and a missing key leaves its field empty rather than taking the default
// value. The enumeration type comes from value_type of the optional type field.
template <class Theme>
Theme decodeTheme(const platform::JsonDecoder& d) {
  using Type = typename decltype(Theme::type)::value_type;
  Theme theme;
  theme.type = d.optional<Type>("type");
  theme.borderRadius = d.optional<double>("border_radius");
  theme.strokeWidth = d.optional<double>("stroke_width");
  theme.outlined = d.optional<bool>("outlined");
  return theme;
}

template <class Theme>
void encodeTheme(const Theme& theme, platform::JsonEncoder& e) {
  // Only fields holding a value are written, so an empty record encodes with no keys and decodes
  // back to the same empty record.
  e.encodeIfPresent("type", theme.type);
  e.encodeIfPresent("border_radius", theme.borderRadius);
  e.encodeIfPresent("stroke_width", theme.strokeWidth);
  e.encodeIfPresent("outlined", theme.outlined);
}

template <class Type>
Type decodeKind(const platform::JsonDecoder& d, std::optional<Type> (*fromRaw)(std::string_view)) {
  const std::string& text = d.readString();
  const std::optional<Type> type = fromRaw(text);
  // Matching is exact, so "bevel" is refused. The message carries the text as read, for example
  // "cannot initialize from invalid value Outline".
  if (!type) d.fail(platform::DecodingError::Kind::dataCorrupted, "cannot initialize from invalid value " + text);
  return *type;
}

}  // namespace

// ================================================================================================ Kinds

std::string_view rawValue(ButtonTheme::VeskButtonType type) {
  return type == ButtonTheme::VeskButtonType::bevel ? "Bevel" : "Regular";
}

std::string_view rawValue(TextFieldTheme::VeskTextFieldType type) {
  switch (type) {
    case TextFieldTheme::VeskTextFieldType::bevel:
      return "Bevel";
    case TextFieldTheme::VeskTextFieldType::underlined:
      return "Underlined";
    case TextFieldTheme::VeskTextFieldType::regular:
      // The regular case breaks out to the final return, which also answers for any value outside
      // the three enumerators.
      break;
  }
  return "Regular";
}

std::optional<ButtonTheme::VeskButtonType> buttonTypeFromRawValue(std::string_view text) {
  // Scans every case against rawValue, so the texts are kept in rawValue alone. A new kind must
  // also be added to allCases, or its text never decodes.
  for (const auto type : ButtonTheme::allCases) {
    if (rawValue(type) == text) return type;
  }
  return std::nullopt;
}

std::optional<TextFieldTheme::VeskTextFieldType> textFieldTypeFromRawValue(std::string_view text) {
  for (const auto type : TextFieldTheme::allCases) {
    if (rawValue(type) == text) return type;
  }
  return std::nullopt;
}

// ================================================================================================ Buttons

ButtonTheme ButtonTheme::defaultValue() {
  // Built once on first call and returned by value, so each caller gets its own copy to change.
  static const ButtonTheme value{VeskButtonType::regular, 70.0, 2.0, false};
  return value;
}

ButtonTheme ButtonTheme::with(std::optional<VeskButtonType> type, std::optional<double> borderRadius,
                              std::optional<double> strokeWidth, std::optional<bool> outlined) const {
  return changed(*this, type, borderRadius, strokeWidth, outlined);
}

ButtonTheme ButtonTheme::with(const std::optional<ButtonTheme>& other) const {
  // An absent overlay returns this record unchanged. A present one lays only its own present
  // fields over this record.
  if (!other) return *this;
  return with(other->type, other->borderRadius, other->strokeWidth, other->outlined);
}

ButtonTheme ButtonTheme::decode(const platform::JsonDecoder& d) { return decodeTheme<ButtonTheme>(d); }

void ButtonTheme::encode(platform::JsonEncoder& e) const { encodeTheme(*this, e); }

// ================================================================================================ Text fields

TextFieldTheme TextFieldTheme::defaultValue() {
  static const TextFieldTheme value{VeskTextFieldType::regular, 10.0, 1.0, false};
  return value;
}

TextFieldTheme TextFieldTheme::with(std::optional<VeskTextFieldType> type, std::optional<double> borderRadius,
                                    std::optional<double> strokeWidth, std::optional<bool> outlined) const {
  return changed(*this, type, borderRadius, strokeWidth, outlined);
}

TextFieldTheme TextFieldTheme::with(const std::optional<TextFieldTheme>& other) const {
  if (!other) return *this;
  return with(other->type, other->borderRadius, other->strokeWidth, other->outlined);
}

TextFieldTheme TextFieldTheme::decode(const platform::JsonDecoder& d) { return decodeTheme<TextFieldTheme>(d); }

void TextFieldTheme::encode(platform::JsonEncoder& e) const { encodeTheme(*this, e); }

}  // namespace vesk

namespace platform {

vesk::ButtonTheme::VeskButtonType JsonCoder<vesk::ButtonTheme::VeskButtonType>::decode(const JsonDecoder& d) {
  // Uses the button lookup, so any text other than "Regular" or "Bevel" fails the decode.
  return vesk::decodeKind(d, &vesk::buttonTypeFromRawValue);
}

Json JsonCoder<vesk::ButtonTheme::VeskButtonType>::encode(vesk::ButtonTheme::VeskButtonType type) {
  // Copies the view into a std::string so the Json value owns its text.
  return std::string(vesk::rawValue(type));
}

vesk::TextFieldTheme::VeskTextFieldType JsonCoder<vesk::TextFieldTheme::VeskTextFieldType>::decode(
    const JsonDecoder& d) {
  return vesk::decodeKind(d, &vesk::textFieldTypeFromRawValue);
}

Json JsonCoder<vesk::TextFieldTheme::VeskTextFieldType>::encode(vesk::TextFieldTheme::VeskTextFieldType type) {
  return std::string(vesk::rawValue(type));
}

}  // namespace platform
