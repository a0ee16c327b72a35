/*
 * Holds the out-of-line half of record coding: the error type, lossless conversion between UTF-8
 * text and the supported encodings, reading a file whole, and the text equality and hash behind
 * string fields. fromString passes text through bytesInEncoding, jsonString passes encoded JSON
 * through textFromBytes, and fromURL reads through readWholeURL. textEqual and textHash serve
 * FieldTraits<std::string>, so texts one calls equal must hash alike in the other.
 */
#include "VeskSDK/core/RecordCoding.hpp"

#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/foundation/Unicode.hpp"

namespace vesk {

// The message is built before domain is moved into the member, since the base is initialized
// first: domain "RecordReading", code 2 and "cannot open /x" give "RecordReading error 2: cannot
// open /x".
RecordError::RecordError(std::string domain, int code, const std::string& description)
    : std::runtime_error(domain + " error " + std::to_string(code) + ": " + description),
      domain_(std::move(domain)),
      code_(code) {}

namespace {

bool isAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes each complete %XX escape into one byte and copies anything else literally: "a%20b"
// becomes "a b", while "%zz" or a trailing "%4" stays as written.
std::string percentDecoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

std::optional<std::string> bytesInEncoding(std::string_view text, TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::utf8:
      if (!platform::unicode::isValidUtf8(text)) return std::nullopt;
      return std::string(text);
    case TextEncoding::ascii:
      if (!isAscii(text)) return std::nullopt;
      return std::string(text);
    case TextEncoding::isoLatin1: {
      // Each scalar at or below 0xFF becomes the single byte of the same value, so "é" (two UTF-8
      // bytes) becomes one byte; any larger scalar fails the whole conversion.
      if (!platform::unicode::isValidUtf8(text)) return std::nullopt;
      std::string out;
      for (const char32_t scalar : platform::unicode::scalars(text)) {
        if (scalar > 0xFF) return std::nullopt;
        out += static_cast<char>(scalar);
      }
      return out;
    }
  }
  return std::nullopt;
}

std::optional<std::string> textFromBytes(std::string_view bytes, TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::utf8:
      if (!platform::unicode::isValidUtf8(bytes)) return std::nullopt;
      return std::string(bytes);
    case TextEncoding::ascii:
      if (!isAscii(bytes)) return std::nullopt;
      return std::string(bytes);
    case TextEncoding::isoLatin1: {
      std::string out;
      // Every byte is a valid Latin-1 character, so this branch never fails; each byte becomes the
      // UTF-8 form of the scalar with the same value.
      for (const char byte : bytes) out += platform::unicode::utf8FromScalar(static_cast<unsigned char>(byte));
      return out;
    }
  }
  return std::nullopt;
}

std::string readWholeURL(std::string_view url) {
  std::string path;
  if (url.rfind("file://", 0) == 0) {
    path = percentDecoded(url.substr(7));
  } else if (url.find("://") == std::string_view::npos) {
    path = std::string(url);
  } else {
    throw RecordError("RecordReading", 1, "only file URLs can be read: " + std::string(url));
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) throw RecordError("RecordReading", 2, "cannot open " + path);
  std::ostringstream content;
  content << file.rdbuf();
  if (file.bad()) throw RecordError("RecordReading", 3, "cannot read " + path);
  return std::move(content).str();
}

namespace detail {

bool textEqual(const std::string& a, const std::string& b) {
  if (a == b) return true;
  if (isAscii(a) && isAscii(b)) return false;  // ASCII texts are their own canonical form
  // Only when a text has non-ASCII bytes can different byte sequences still be canonically equal.
  return platform::unicode::canonicallyEqual(a, b);
}

std::size_t textHash(const std::string& text) {
  if (isAscii(text)) return std::hash<std::string>{}(text);
  // Canonically equal texts must hash alike. The only non-ASCII scalars equivalent to ASCII ones are the three
  // singletons below; any other non-ASCII text gets one shared hash value (correct, merely less spread).
  std::string folded;
  folded.reserve(text.size());
  for (const char32_t scalar : platform::unicode::scalars(text)) {
    switch (scalar) {
      case U'\u037E': folded += ';'; break;  // GREEK QUESTION MARK
      case U'\u1FEF': folded += '`'; break;  // GREEK VARIA
      case U'\u212A': folded += 'K'; break;  // KELVIN SIGN
      default:
        if (scalar >= 0x80) return 0x6e6f6e4153434949ULL;
        folded += static_cast<char>(scalar);
    }
  }
  return std::hash<std::string>{}(folded);
}

}  // namespace detail

}  // namespace vesk
