#pragma once
// What every back-end record shares: strict JSON coding (platform/foundation/Json.hpp), the convenience members of
// the public records (`fromData`, `fromString`, `fromURL`, `jsonData`, `jsonString`), `with(...)` changes,
// equality that compares texts canonically, and hashing that agrees with it.
//
// A record lists its fields once, in declaration order, in `fields()`; equality and hashing walk that list:
//
//   auto fields() const { return std::tie(id, name); }
//   friend bool operator==(const Tag& a, const Tag& b) { return vesk::recordsEqual(a, b); }
//   static constexpr bool isHashable = true;    // std::hash<Tag> then exists

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/foundation/Json.hpp"

namespace vesk {

// ------------------------------------------------------------------------------------------------ Errors

// A failure the records create themselves (the platform's DecodingError and EncodingError cover the rest):
// domain "JSONDecoding" code 0 for text that cannot be converted to bytes, domain "RecordReading" for a URL that
// cannot be read.
class RecordError : public std::runtime_error {
public:
  RecordError(std::string domain, int code, const std::string& description);
  const std::string& domain() const noexcept { return domain_; }
  int code() const noexcept { return code_; }

private:
  std::string domain_{};
  int code_;
};

// ------------------------------------------------------------------------------------------------ Convenience members

enum class TextEncoding { utf8, ascii, isoLatin1 };

// Text (UTF-8) to bytes in `encoding`, without lossy conversion; nothing when a character does not fit.
std::optional<std::string> bytesInEncoding(std::string_view text, TextEncoding encoding);
// Bytes in `encoding` to text (UTF-8); nothing when they are not valid in it.
std::optional<std::string> textFromBytes(std::string_view bytes, TextEncoding encoding);
// The whole content of a file URL ("file:///tmp/a.json") or a plain path, read at once; RecordError otherwise.
std::string readWholeURL(std::string_view url);

// init(data:): throws platform::DecodingError.
template <class Record>
Record fromData(std::string_view bytes) {
  return platform::decodeJson<Record>(bytes);
}

// init(_:using:): throws RecordError("JSONDecoding", 0) when the text does not fit the encoding.
template <class Record>
Record fromString(std::string_view text, TextEncoding encoding) {
  const std::optional<std::string> bytes = bytesInEncoding(text, encoding);
  if (!bytes) throw RecordError("JSONDecoding", 0, "the text cannot be represented in the given encoding");
  return fromData<Record>(*bytes);
}

// init(fromURL:): throws RecordError when the URL cannot be read, platform::DecodingError when it is not the record.
template <class Record>
Record fromURL(std::string_view url) {
  const std::string bytes = readWholeURL(url);
  return fromData<Record>(bytes);
}

// Compact JSON bytes; throws platform::EncodingError.
template <class Record>
std::string jsonData(const Record& record) {
  return platform::encodeJsonString(record);
}

// The bytes of jsonData() read in `encoding`; nothing when they cannot be. Throws what jsonData() throws.
template <class Record>
std::optional<std::string> jsonString(const Record& record, TextEncoding encoding) {
  return textFromBytes(jsonData(record), encoding);
}

// ------------------------------------------------------------------------------------------------ with(...)

// A doubly optional argument of with(...): not given (nullopt), given as absent (`cleared<T>()`), or a value.
template <class T>
using Change = std::optional<std::optional<T>>;

template <class T>
Change<T> cleared() {
  return std::optional<T>();
}

namespace detail {
template <class T>
void applyChange(T& field, const std::optional<T>& change) {
  if (change) field = *change;
}
template <class T>
void applyChange(std::optional<T>& field, const std::optional<T>& change) {
  if (change) field = *change;
}
template <class T>
void applyChange(std::optional<T>& field, const Change<T>& change) {
  if (change) field = *change;
}
}  // namespace detail

// ------------------------------------------------------------------------------------------------ Equality, hashing

namespace detail {

bool textEqual(const std::string& a, const std::string& b);
std::size_t textHash(const std::string& text);

inline void combine(std::size_t& seed, std::size_t value) {
  seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

template <class T>
bool fieldEqual(const T& a, const T& b);
template <class T>
void hashField(std::size_t& seed, const T& value);

template <class T>
struct FieldTraits {
  static bool equal(const T& a, const T& b) { return a == b; }
  static void hash(std::size_t& seed, const T& value) { combine(seed, std::hash<T>{}(value)); }
};
template <>
struct FieldTraits<std::string> {
  static bool equal(const std::string& a, const std::string& b) { return textEqual(a, b); }
  static void hash(std::size_t& seed, const std::string& value) { combine(seed, textHash(value)); }
};
template <class T>
struct FieldTraits<std::optional<T>> {
  static bool equal(const std::optional<T>& a, const std::optional<T>& b) {
    return a.has_value() == b.has_value() && (!a || fieldEqual(*a, *b));
  }
  static void hash(std::size_t& seed, const std::optional<T>& value) {
    combine(seed, value ? 1 : 0);  // the presence marker
    if (value) hashField(seed, *value);
  }
};
template <class T>
struct FieldTraits<std::vector<T>> {
  static bool equal(const std::vector<T>& a, const std::vector<T>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (!fieldEqual(a[i], b[i])) return false;
    }
    return true;
  }
  static void hash(std::size_t& seed, const std::vector<T>& values) {
    combine(seed, values.size());
    for (const T& value : values) hashField(seed, value);
  }
};

template <class T>
bool fieldEqual(const T& a, const T& b) {
  return FieldTraits<T>::equal(a, b);
}
template <class T>
void hashField(std::size_t& seed, const T& value) {
  FieldTraits<T>::hash(seed, value);
}

}  // namespace detail

template <class Record>
bool recordsEqual(const Record& a, const Record& b) {
  const auto left = a.fields();
  const auto right = b.fields();
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    return (detail::fieldEqual(std::get<I>(left), std::get<I>(right)) && ...);
  }(std::make_index_sequence<std::tuple_size_v<decltype(left)>>{});
}

template <class Record>
std::size_t recordHash(const Record& record) {
  std::size_t seed = 0;
  const auto values = record.fields();
  std::apply([&seed](const auto&... value) { (detail::hashField(seed, value), ...); }, values);
  return seed;
}

template <class T>
concept HashableRecord = T::isHashable && requires(const T& record) { record.fields(); };

}  // namespace vesk

template <vesk::HashableRecord T>
struct std::hash<T> {
  std::size_t operator()(const T& record) const { return vesk::recordHash(record); }
};
