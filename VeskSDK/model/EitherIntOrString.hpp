#pragma once
// The identifier of a tile: some records are identified by an integer, others by a text. Generic code uses it as
// text, through asString().

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

namespace vesk {

// String.asInt: a base-10 64-bit integer with an optional leading "+" or "-" and nothing else; 0 for anything else
// (the empty text, blanks, a sign alone, a fraction, a value out of range).
std::int64_t asInt(std::string_view text);

class EitherIntOrString {
public:
  EitherIntOrString(std::int64_t value) : value_(value) {}
  EitherIntOrString(std::string value) : value_(std::move(value)) {}
  EitherIntOrString(const char* value) : value_(std::string(value)) {}

  // The integer itself, or the text read by asInt(text).
  std::int64_t asInt() const;
  // The text itself, or the integer's decimal text.
  std::string asString() const;

  bool isInt() const { return std::holds_alternative<std::int64_t>(value_); }

  friend bool operator==(const EitherIntOrString&, const EitherIntOrString&) = default;
  std::size_t hashValue() const { return std::hash<std::variant<std::int64_t, std::string>>{}(value_); }

private:
  std::variant<std::int64_t, std::string> value_{};
};

}  // namespace vesk

template <>
struct std::hash<vesk::EitherIntOrString> {
  std::size_t operator()(const vesk::EitherIntOrString& id) const { return id.hashValue(); }
};
