#pragma once
// Strict JSON coding: nlohmann-json underneath, with the rules of the platform's record decoder on top.
//
//   - a missing or null required key, a value of the wrong JSON type, a fraction in an integer field or a number
//     out of range is an error (`DecodingError`, whose message starts with the coding path "data[3].category.id");
//   - a missing or null optional key is absent; keys a record does not read are ignored;
//   - integers are accepted in double fields; booleans never accept numbers, numbers never accept booleans.
//
// A record opts in with two members:
//
//   struct Tag {
//     std::int64_t id; std::optional<std::string> name;
//     static Tag decode(const platform::JsonDecoder& d) {
//       return Tag{d.require<std::int64_t>("id"), d.optional<std::string>("name")};
//     }
//     void encode(platform::JsonEncoder& e) const { e.encode("id", id); e.encodeIfPresent("name", name); }
//   };
//   Tag t = platform::decodeJson<Tag>(bytes);             // parse + decode, throws DecodingError
//   std::string body = platform::encodeJsonString(t);     // compact, throws EncodingError
//
// `std::vector<T>` and `std::optional<T>` of anything codable compose. Types that cannot carry members (enums)
// specialise `platform::JsonCoder<T>` instead.

#include <concepts>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

using Json = nlohmann::json;

// ------------------------------------------------------------------------------------------------ Errors

class DecodingError : public std::runtime_error {
public:
  enum class Kind {
    keyNotFound,    // a required key is missing
    valueNotFound,  // a required value is null
    typeMismatch,   // a value of the wrong JSON type, or a number that does not fit the field
    dataCorrupted,  // not JSON at all: invalid syntax, invalid UTF-8, truncated input
  };

  DecodingError(Kind kind, std::string path, std::string detail);

  Kind kind() const noexcept { return kind_; }
  // The coding path of the failing value, e.g. "data[3].category.id"; empty for the document itself.
  const std::string& path() const noexcept { return path_; }
  // What went wrong, without the path.
  const std::string& detail() const noexcept { return detail_; }

private:
  Kind kind_;
  std::string path_;
  std::string detail_;
};

class EncodingError : public std::runtime_error {
public:
  EncodingError(std::string path, std::string detail);

  const std::string& path() const noexcept { return path_; }
  const std::string& detail() const noexcept { return detail_; }
  // The same error one level further out (used as the error travels up through nested records).
  EncodingError within(std::string_view key) const;

private:
  std::string path_;
  std::string detail_;
};

class JsonDecoder;
class JsonEncoder;

// ------------------------------------------------------------------------------------------------ Customisation

// How a value of type T is read from and written to JSON. Specialise for types that cannot carry members:
//   static T decode(const JsonDecoder&); static Json encode(const T&);
//   static constexpr bool acceptsNull = true;   // optional: decode() is then also called for null
template <class T>
struct JsonCoder;

template <class T>
concept JsonDecodableRecord = requires(const JsonDecoder& d) {
  { T::decode(d) } -> std::same_as<T>;
};

template <class T>
concept JsonEncodableRecord = requires(const T& value, JsonEncoder& e) { value.encode(e); };

// ------------------------------------------------------------------------------------------------ Decoder

// A read cursor over one JSON node, knowing its coding path. Cursors are cheap and live on the stack of the decode
// call that made them: a child refers to its parent, so never keep one beyond that call.
class JsonDecoder {
public:
  explicit JsonDecoder(const Json& root) noexcept : node_(&root) {}

  const Json& node() const noexcept { return *node_; }
  std::string path() const;

  // Object members -------------------------------------------------------------------------------
  // A required key: missing -> keyNotFound, null -> valueNotFound, otherwise decoded as T.
  template <class T>
  T require(std::string_view key) const {
    const Json* value = member(key);
    if (value == nullptr) {
      JsonDecoder(*node_, this, key).fail(DecodingError::Kind::keyNotFound, "required key is missing");
    }
    return JsonDecoder(*value, this, key).decode<T>();
  }

  // An optional key: missing or null -> absent, otherwise decoded as T (a wrong type is still an error).
  template <class T>
  std::optional<T> optional(std::string_view key) const {
    const Json* value = member(key);
    if (value == nullptr || value->is_null()) return std::nullopt;
    return JsonDecoder(*value, this, key).decode<T>();
  }

  // True when the key is present, even with null. Fails when this node is not an object.
  bool contains(std::string_view key) const { return member(key) != nullptr; }

  // Visits a present, non-null object member with its own cursor (for records that read nested objects inline).
  template <class Fn>
  void withMember(std::string_view key, Fn&& fn) const {
    const Json* value = member(key);
    if (value == nullptr) {
      JsonDecoder(*node_, this, key).fail(DecodingError::Kind::keyNotFound, "required key is missing");
    }
    fn(JsonDecoder(*value, this, key));
  }

  // This node ------------------------------------------------------------------------------------
  // Decodes the node itself as T; null is valueNotFound unless T is an optional.
  template <class T>
  T decode() const;

  // Array elements, each with its own cursor ("items[2]"). Fails when this node is not an array.
  template <class Fn>
  void forEachElement(Fn&& fn) const {
    const Json& array = expectArray();
    std::size_t index = 0;
    for (const Json& element : array) fn(JsonDecoder(element, this, index++));
  }

  // Typed readers of this node (they enforce the strict rules above).
  bool readBool() const;
  std::int64_t readInt64() const;
  double readDouble() const;
  const std::string& readString() const;

  // Throws a DecodingError at this cursor's path.
  [[noreturn]] void fail(DecodingError::Kind kind, std::string detail) const;

private:
  JsonDecoder(const Json& node, const JsonDecoder* parent, std::string_view key) noexcept
      : node_(&node), parent_(parent), key_(key) {}
  JsonDecoder(const Json& node, const JsonDecoder* parent, std::size_t index) noexcept
      : node_(&node), parent_(parent), index_(index), isIndex_(true) {}

  // The member's value, or nullptr when the key is missing; fails when this node is not an object.
  const Json* member(std::string_view key) const;
  const Json& expectArray() const;
  void appendPath(std::string& out) const;

  const Json* node_;
  const JsonDecoder* parent_ = nullptr;
  std::string_view key_;
  std::size_t index_ = 0;
  bool isIndex_ = false;
};

// ------------------------------------------------------------------------------------------------ Encoder

// Builds one JSON object, key by key. Absent optionals are left out with `encodeIfPresent`, or written as null
// with `encodeOrNull`, as each record needs. Non-finite numbers are an EncodingError, as in the platform's encoder.
class JsonEncoder {
public:
  JsonEncoder() : object_(Json::object()) {}

  template <class T>
  void encode(std::string_view key, const T& value);

  template <class T>
  void encodeIfPresent(std::string_view key, const std::optional<T>& value) {
    if (value) encode(key, *value);
  }

  template <class T>
  void encodeOrNull(std::string_view key, const std::optional<T>& value) {
    if (value) {
      encode(key, *value);
    } else {
      object_[std::string(key)] = nullptr;
    }
  }

  const Json& json() const& noexcept { return object_; }
  Json json() && noexcept { return std::move(object_); }

private:
  Json object_;
};

// ------------------------------------------------------------------------------------------------ Entry points

// Parses bytes as one JSON document (strict: no comments, no trailing data; invalid UTF-8 and truncated input are
// errors). Throws DecodingError of kind dataCorrupted.
Json parseJson(std::string_view bytes);

// Writes compact JSON (no blanks), UTF-8 as is. A non-finite number anywhere is an EncodingError (JSON has none).
std::string dumpJson(const Json& json);

// Decodes an already parsed document.
template <class T>
T decodeJsonValue(const Json& json) {
  return JsonDecoder(json).decode<T>();
}

// Parses and decodes bytes; throws DecodingError.
template <class T>
T decodeJson(std::string_view bytes) {
  const Json json = parseJson(bytes);
  return decodeJsonValue<T>(json);
}

template <class T>
Json encodeJson(const T& value) {
  return JsonCoder<T>::encode(value);
}

template <class T>
std::string encodeJsonString(const T& value) {
  return dumpJson(encodeJson(value));
}

// ------------------------------------------------------------------------------------------------ Coders

template <class T>
  requires JsonDecodableRecord<T> || JsonEncodableRecord<T>
struct JsonCoder<T> {
  static T decode(const JsonDecoder& d)
    requires JsonDecodableRecord<T>
  {
    return T::decode(d);
  }
  static Json encode(const T& value)
    requires JsonEncodableRecord<T>
  {
    JsonEncoder e;
    value.encode(e);
    return std::move(e).json();
  }
};

template <>
struct JsonCoder<bool> {
  static bool decode(const JsonDecoder& d) { return d.readBool(); }
  static Json encode(bool value) { return value; }
};

template <std::integral T>
  requires(!std::same_as<T, bool>)
struct JsonCoder<T> {
  static T decode(const JsonDecoder& d) {
    const std::int64_t value = d.readInt64();
    if constexpr (!std::same_as<T, std::int64_t>) {
      if (!std::in_range<T>(value)) {
        d.fail(DecodingError::Kind::typeMismatch, "number " + std::to_string(value) + " does not fit the field");
      }
    }
    return static_cast<T>(value);
  }
  static Json encode(T value) { return value; }
};

template <>
struct JsonCoder<double> {
  static double decode(const JsonDecoder& d) { return d.readDouble(); }
  static Json encode(double value);  // EncodingError when not finite
};

template <>
struct JsonCoder<std::string> {
  static std::string decode(const JsonDecoder& d) { return d.readString(); }
  static Json encode(const std::string& value) { return value; }
};

// Any JSON value, null included, taken as it stands.
template <>
struct JsonCoder<Json> {
  static constexpr bool acceptsNull = true;
  static Json decode(const JsonDecoder& d) { return d.node(); }
  static Json encode(const Json& value) { return value; }
};

template <class T>
struct JsonCoder<std::optional<T>> {
  static std::optional<T> decode(const JsonDecoder& d) {
    if (d.node().is_null()) return std::nullopt;
    return d.decode<T>();
  }
  static Json encode(const std::optional<T>& value) {
    return value ? JsonCoder<T>::encode(*value) : Json(nullptr);
  }
};

template <class T>
struct JsonCoder<std::vector<T>> {
  static std::vector<T> decode(const JsonDecoder& d) {
    std::vector<T> out;
    out.reserve(d.node().is_array() ? d.node().size() : 0);
    d.forEachElement([&out](const JsonDecoder& element) { out.push_back(element.decode<T>()); });
    return out;
  }
  static Json encode(const std::vector<T>& values) {
    Json array = Json::array();
    array.get_ref<Json::array_t&>().reserve(values.size());
    for (const T& value : values) array.push_back(JsonCoder<T>::encode(value));
    return array;
  }
};

// ------------------------------------------------------------------------------------------------ Inline bodies

namespace detail {
template <class T>
inline constexpr bool isOptional = false;
template <class T>
inline constexpr bool isOptional<std::optional<T>> = true;
// A coder may take null itself by declaring `static constexpr bool acceptsNull = true`.
template <class T>
concept CoderAcceptsNull = JsonCoder<T>::acceptsNull;
}  // namespace detail

template <class T>
T JsonDecoder::decode() const {
  if constexpr (!detail::isOptional<T> && !detail::CoderAcceptsNull<T>) {
    if (node_->is_null()) fail(DecodingError::Kind::valueNotFound, "value is null");
  }
  return JsonCoder<T>::decode(*this);
}

template <class T>
void JsonEncoder::encode(std::string_view key, const T& value) {
  try {
    object_[std::string(key)] = JsonCoder<T>::encode(value);
  } catch (const EncodingError& error) {
    throw error.within(key);
  }
}

}  // namespace platform
