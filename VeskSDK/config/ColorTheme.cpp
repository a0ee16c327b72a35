/*
 * Gives the public colour theme record its two built-in themes, its overlay operations and its
 * JSON coding. Both `with` overloads funnel through `either`, so any field can be replaced without
 * touching the others. `decode` and `encode` use the same six keys and treat every one as
 * optional.
 */
#include "VeskSDK/config/ColorTheme.hpp"

#include <utility>

namespace vesk {

namespace {

// Picks the given value when it holds one and keeps the current one otherwise. For example, given
// nullopt and current "ffffff" yields "ffffff".
template <class T>
std::optional<T> either(const std::optional<T>& given, const std::optional<T>& current) {
  return given ? given : current;
}

}  // namespace

ColorTheme ColorTheme::defaultValue() {
  // The six texts are positional in field order: primary, secondary, background, foreground,
  // cardBackground, cardForeground. The static is built on first call, and each call returns a
  // copy of it.
  static const ColorTheme value{"1A433F", "888D8C", "ffffff", "000000", "ffffff", "000000"};
  return value;
}

ColorTheme ColorTheme::defaultDarkValue() {
  static const ColorTheme value{"1A433F", "97aabd", "000000", "ffffff", "151515", "ffffff"};
  return value;
}

ColorTheme ColorTheme::with(std::optional<std::string> primary, std::optional<std::string> secondary,
                            std::optional<std::string> background, std::optional<std::string> foreground,
                            std::optional<std::string> cardBackground,
                            std::optional<std::string> cardForeground) const {
  // Each field is resolved on its own. Called on the default theme with only background "222222",
  // this gives "222222" for background and keeps the five default fields.
  return ColorTheme{either(primary, this->primary),
                    either(secondary, this->secondary),
                    either(background, this->background),
                    either(foreground, this->foreground),
                    either(cardBackground, this->cardBackground),
                    either(cardForeground, this->cardForeground)};
}

ColorTheme ColorTheme::with(const std::optional<ColorTheme>& other) const {
  // With no overlay there is nothing to combine, so the result is a plain copy of this theme.
  if (!other) return *this;
  return with(other->primary, other->secondary, other->background, other->foreground, other->cardBackground,
              other->cardForeground);
}

// Every key is read as optional, so a missing key leaves its field nullopt instead of failing the
// decode.
ColorTheme ColorTheme::decode(const platform::JsonDecoder& d) {
  return ColorTheme{d.optional<std::string>("primary"),        d.optional<std::string>("secondary"),
                    d.optional<std::string>("background"),     d.optional<std::string>("foreground"),
                    d.optional<std::string>("cardBackground"), d.optional<std::string>("cardForeground")};
}

void ColorTheme::encode(platform::JsonEncoder& e) const {
  // Absent fields are left out entirely rather than written as null, which lets a decode of this
  // output rebuild the same record.
  e.encodeIfPresent("primary", primary);
  e.encodeIfPresent("secondary", secondary);
  e.encodeIfPresent("background", background);
  e.encodeIfPresent("foreground", foreground);
  e.encodeIfPresent("cardBackground", cardBackground);
  e.encodeIfPresent("cardForeground", cardForeground);
}

}  // namespace vesk
