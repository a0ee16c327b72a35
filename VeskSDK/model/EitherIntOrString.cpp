/*
 * Reads identifiers as integers or text: a strict base-10 parse of text, and conversions between
 * the variant's two forms.
 */
#include "VeskSDK/model/EitherIntOrString.hpp"

#include <charconv>

namespace vesk {

std::int64_t asInt(std::string_view text) {
  // from_chars takes no "+" and no blanks; a "+" before a "-" must not pass either.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return 0;
  }
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A parse that stops early ("12a") or reads nothing gives 0, as "+-5" does above; "+42" gives
  // 42.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return 0;
  return value;
}

// Text such as "x9" reads as 0.
std::int64_t EitherIntOrString::asInt() const {
  if (const auto* number = std::get_if<std::int64_t>(&value_)) return *number;
  return vesk::asInt(std::get<std::string>(value_));
}

std::string EitherIntOrString::asString() const {
  if (const auto* number = std::get_if<std::int64_t>(&value_)) return std::to_string(*number);
  return std::get<std::string>(value_);
}

}  // namespace vesk
