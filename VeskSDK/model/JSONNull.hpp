#pragma once
// A JSON null as a value: decodes from null only, encodes as null; all are equal and hash to 0.

#include <cstddef>
#include <functional>

#include "platform/foundation/Json.hpp"

namespace vesk {

struct JSONNull {
  friend bool operator==(const JSONNull&, const JSONNull&) { return true; }
};

}  // namespace vesk

template <>
struct platform::JsonCoder<vesk::JSONNull> {
  static constexpr bool acceptsNull = true;
  static vesk::JSONNull decode(const JsonDecoder& d) {
    if (!d.node().is_null()) d.fail(DecodingError::Kind::typeMismatch, "Wrong type for JSONNull");
    return {};
  }
  static Json encode(const vesk::JSONNull&) { return nullptr; }
};

template <>
struct std::hash<vesk::JSONNull> {
  std::size_t operator()(const vesk::JSONNull&) const { return 0; }
};
