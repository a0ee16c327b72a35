/*
 * Implements the out-of-line parts of the strict JSON layer. parseJson turns nlohmann's parse
 * exceptions into a DecodingError of kind dataCorrupted. JsonDecoder cursors check each node's
 * JSON type before reading it. They throw a DecodingError whose path is built from the parent
 * chain only when a read fails. On the way out, dumpJson walks the whole tree for non-finite
 * numbers before writing compact UTF-8. EncodingError::within adds key prefixes while an error
 * travels up through nested JsonEncoder::encode calls.
 */
#include "platform/foundation/Json.hpp"

#include <cmath>
#include <limits>

namespace platform {

namespace {

// An empty path stands for the document itself, so the message is then the detail alone; path
// "data[3].id" and detail "value is null" give "data[3].id: value is null".
std::string joinPath(std::string_view path, std::string_view detail) {
  if (path.empty()) return std::string(detail);
  std::string text;
  text.reserve(path.size() + 2 + detail.size());
  text.append(path).append(": ").append(detail);
  return text;
}

// Names the JSON type for mismatch messages; all three numeric storage kinds read as "number", and
// discarded falls through to "invalid value".
const char* kindOf(const Json& node) {
  switch (node.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::object: return "object";
    case Json::value_t::array: return "array";
    case Json::value_t::string: return "string";
    case Json::value_t::boolean: return "boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "number";
    case Json::value_t::binary: return "binary";
    case Json::value_t::discarded: break;
  }
  return "invalid value";
}

// Shortest text that reads back as the same double, for messages.
std::string numberText(const Json& node) { return node.dump(); }

}  // namespace

// ------------------------------------------------------------------------------------------------ Errors

DecodingError::DecodingError(Kind kind, std::string path, std::string detail)
    : std::runtime_error(joinPath(path, detail)), kind_(kind), path_(std::move(path)), detail_(std::move(detail)) {}

EncodingError::EncodingError(std::string path, std::string detail)
    : std::runtime_error(joinPath(path, detail)), path_(std::move(path)), detail_(std::move(detail)) {}

// Prefixes one more level: key "items" over path "[2].price" gives "items[2].price", key "order"
// over "total" gives "order.total", and over an empty path just "order".
EncodingError EncodingError::within(std::string_view key) const {
  std::string outer(key);
  if (!path_.empty()) {
    if (path_.front() != '[') outer += '.';
    outer += path_;
  }
  return EncodingError(std::move(outer), detail_);
}

// ------------------------------------------------------------------------------------------------ Decoder

std::string JsonDecoder::path() const {
  std::string out;
  appendPath(out);
  return out;
}

// Recurses to the root first, and the root contributes nothing; index segments never take a dot
// and key segments take one except at the start, so root → "data" → 3 → "category" gives
// "data[3].category".
void JsonDecoder::appendPath(std::string& out) const {
  if (parent_ == nullptr) return;
  parent_->appendPath(out);
  if (isIndex_) {
    out += '[';
    out += std::to_string(index_);
    out += ']';
  } else {
    if (!out.empty()) out += '.';
    out += key_;
  }
}

// The path string is built only here, when a read fails, so cursors that succeed never allocate
// one.
void JsonDecoder::fail(DecodingError::Kind kind, std::string detail) const {
  throw DecodingError(kind, path(), std::move(detail));
}

// A nullptr result separates a missing key from a present null, which require and optional treat
// differently.
const Json* JsonDecoder::member(std::string_view key) const {
  if (!node_->is_object()) {
    fail(DecodingError::Kind::typeMismatch, std::string("expected an object, found ") + kindOf(*node_));
  }
  const auto& object = node_->get_ref<const Json::object_t&>();
  const auto found = object.find(key);
  return found == object.end() ? nullptr : &found->second;
}

const Json& JsonDecoder::expectArray() const {
  if (!node_->is_array()) {
    fail(DecodingError::Kind::typeMismatch, std::string("expected an array, found ") + kindOf(*node_));
  }
  return *node_;
}

bool JsonDecoder::readBool() const {
  if (!node_->is_boolean()) {
    fail(DecodingError::Kind::typeMismatch, std::string("expected a boolean, found ") + kindOf(*node_));
  }
  return node_->get<bool>();
}

std::int64_t JsonDecoder::readInt64() const {
  switch (node_->type()) {
    case Json::value_t::number_integer: return node_->get<std::int64_t>();
    case Json::value_t::number_unsigned: {
      const auto value = node_->get<std::uint64_t>();
      // Values at or above 2^63 are stored as unsigned, so they fail here instead of wrapping to
      // negative.
      if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        fail(DecodingError::Kind::typeMismatch, "number " + numberText(*node_) + " does not fit a 64-bit integer");
      }
      return static_cast<std::int64_t>(value);
    }
    case Json::value_t::number_float: {
      // "2.0" and "2e3" are whole numbers and read as integers, as the platform's decoder does; "2.5" is not.
      const double value = node_->get<double>();
      // isfinite is needed because trunc(infinity) equals infinity and would otherwise pass as a
      // whole number.
      if (!std::isfinite(value) || std::trunc(value) != value) {
        fail(DecodingError::Kind::typeMismatch, "number " + numberText(*node_) + " is not an integer");
      }
      // 2^63 is exact as a double; every double below it and at or above -2^63 converts without overflow.
      constexpr double limit = 9223372036854775808.0;
      // -2^63 itself is accepted (it is not below -limit), while 2^63, which is just past the
      // int64 maximum, is refused.
      if (value >= limit || value < -limit) {
        fail(DecodingError::Kind::typeMismatch, "number " + numberText(*node_) + " does not fit a 64-bit integer");
      }
      return static_cast<std::int64_t>(value);
    }
    // fail is [[noreturn]], so no value is returned after it.
    default:
      fail(DecodingError::Kind::typeMismatch, std::string("expected a number, found ") + kindOf(*node_));
  }
}

double JsonDecoder::readDouble() const {
  switch (node_->type()) {
    // Integers beyond 2^53 may round to the nearest double: 2^53 + 1 reads as 2^53.
    case Json::value_t::number_integer: return static_cast<double>(node_->get<std::int64_t>());
    case Json::value_t::number_unsigned: return static_cast<double>(node_->get<std::uint64_t>());
    case Json::value_t::number_float: {
      const double value = node_->get<double>();
      // A Json built in code can hold NaN or infinity; those are refused here.
      if (!std::isfinite(value)) fail(DecodingError::Kind::typeMismatch, "number is out of range");
      return value;
    }
    default:
      fail(DecodingError::Kind::typeMismatch, std::string("expected a number, found ") + kindOf(*node_));
  }
}

const std::string& JsonDecoder::readString() const {
  if (!node_->is_string()) {
    fail(DecodingError::Kind::typeMismatch, std::string("expected a string, found ") + kindOf(*node_));
  }
  // The reference points into the parsed document and stays valid only while that document lives.
  return node_->get_ref<const std::string&>();
}

// ------------------------------------------------------------------------------------------------ Coders

Json JsonCoder<double>::encode(double value) {
  if (!std::isfinite(value)) {
    // The path is empty here; JsonEncoder::encode adds the keys through within as the error
    // propagates. Negative infinity is also reported as "infinity".
    throw EncodingError({}, "unable to encode " + std::string(std::isnan(value) ? "nan" : "infinity") +
                                " as a JSON number");
  }
  return value;
}

// ------------------------------------------------------------------------------------------------ Entry points

Json parseJson(std::string_view bytes) {
  try {
    return Json::parse(bytes.begin(), bytes.end(), nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/false);
  } catch (const Json::exception& error) {  // parse errors, and numbers too large for a double
    throw DecodingError(DecodingError::Kind::dataCorrupted, {}, std::string("not valid JSON: ") + error.what());
  }
}

namespace {
// nlohmann writes a non-finite number as null; the platform's writer refuses it instead, so a NaN amount can never
// reach the back end disguised as a missing value.
void checkFinite(const Json& json, std::string& path) {
  // One path buffer is shared down the recursion: each child appends its segment and resize
  // restores it, so an error names the exact spot, e.g. "items[2].price".
  switch (json.type()) {
    case Json::value_t::number_float:
      if (!std::isfinite(json.get<double>())) throw EncodingError(path, "unable to encode a non-finite number");
      return;
    case Json::value_t::object:
      for (const auto& [key, value] : json.items()) {
        const std::size_t length = path.size();
        // Top-level keys take no leading dot.
        if (!path.empty()) path += '.';
        path += key;
        checkFinite(value, path);
        path.resize(length);
      }
      return;
    case Json::value_t::array: {
      std::size_t index = 0;
      for (const Json& value : json) {
        const std::size_t length = path.size();
        path += '[' + std::to_string(index++) + ']';
        checkFinite(value, path);
        path.resize(length);
      }
      return;
    }
    default: return;
  }
}
}  // namespace

std::string dumpJson(const Json& json) {
  std::string path;
  // The whole tree is checked before any text is produced, so a failure leaves no partial output.
  checkFinite(json, path);
  try {
    // An indent of -1 gives compact output, and ensure_ascii=false keeps non-ASCII as raw UTF-8.
    // The strict handler throws on invalid UTF-8 instead of replacing or skipping it.
    return json.dump(-1, ' ', /*ensure_ascii=*/false, Json::error_handler_t::strict);
  } catch (const Json::exception& error) {  // a text that is not valid UTF-8
    throw EncodingError({}, error.what());
  }
}

}  // namespace platform
