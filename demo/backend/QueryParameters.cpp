/*
 * Turns a raw query string into an ordered list of decoded key/value pairs, each keeping its raw
 * text, and answers lookups from that list. parse splits on "&" first and then on the first "=",
 * so an escaped "&" or "=" inside a value never splits a pair. percentDecode decodes each side and
 * turns a bad escape or a non-UTF-8 result into a 400. Lookups scan the list in order, and rawWith
 * rebuilds a query from the raw texts so untouched pairs pass through byte for byte.
 */
#include "demo/backend/QueryParameters.hpp"

#include "demo/backend/ApiError.hpp"

namespace demo::backend {

namespace {

// Returns the value of one hex digit in either case, or -1 so the caller can refuse the escape.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool isUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t code = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
      code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      code = lead & 0x07;
    } else {
      return false;
    }
    // A lead byte that promises more bytes than remain fails here, before any continuation byte is
    // read.
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // Rejects overlong forms, such as C0 80 decoding to 0, which is below the two-byte minimum of
    // 0x80. Also rejects values above U+10FFFF and UTF-16 surrogates.
    const char32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

}  // namespace

std::optional<std::string> percentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // Needs two characters after the "%": for "ab%4", i is 2 and i + 2 is 4, which is not below
    // the size 4, so it fails.
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = hexValue(text[i + 1]);
    const int low = hexValue(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  // UTF-8 is checked on the whole output, so a character split across several escapes, such as
  // "%C3%A9", passes.
  if (!isUtf8(out)) return std::nullopt;
  return out;
}

std::optional<std::int64_t> parseIdentifier(std::string_view text) {
  // Eighteen digits stay below the int64 maximum, so the loop needs no overflow check.
  if (text.empty() || text.size() > 18) return std::nullopt;
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

QueryParameters QueryParameters::parse(std::string_view query) {
  QueryParameters parameters;
  while (!query.empty()) {
    const std::size_t end = query.find('&');
    const std::string_view piece = query.substr(0, end);
    // After the last "&" the rest becomes empty, which ends the loop. An input like "a=1&&b=2"
    // yields an empty piece, which is skipped below.
    query = end == std::string_view::npos ? std::string_view() : query.substr(end + 1);
    if (piece.empty()) continue;
    const std::size_t equals = piece.find('=');
    const auto key = percentDecode(piece.substr(0, equals));
    // A piece with no "=" gets an empty value, so "?debug" counts for has() but reads as off in
    // flag().
    const auto value = percentDecode(equals == std::string_view::npos ? std::string_view() : piece.substr(equals + 1));
    if (!key || !value) {
      // The message quotes the key as it arrived, still undecoded.
      throw ApiError::badRequest("The query parameter \"" + std::string(piece.substr(0, equals)) +
                                 "\" is not correctly percent-encoded.");
    }
    parameters.items_.push_back(Item{*key, *value, std::string(piece)});
  }
  return parameters;
}

bool QueryParameters::has(std::string_view key) const {
  for (const Item& item : items_) {
    if (item.key == key) return true;
  }
  return false;
}

std::optional<std::string> QueryParameters::value(std::string_view key) const {
  for (const Item& item : items_) {
    if (item.key == key) return item.value;
  }
  return std::nullopt;
}

std::vector<std::string> QueryParameters::values(std::string_view key) const {
  std::vector<std::string> out;
  for (const Item& item : items_) {
    // "?tag=&tag=a" gives just ["a"].
    if (item.key == key && !item.value.empty()) out.push_back(item.value);
  }
  return out;
}

bool QueryParameters::flag(std::string_view key) const {
  const auto text = value(key);
  // An absent key, a bare "?key" and "key=" all read as off.
  if (!text || text->empty() || *text == "false") return false;
  if (*text == "true") return true;
  throw ApiError::badRequest("The query parameter \"" + std::string(key) + "\" must be true or false.");
}

std::int64_t QueryParameters::page() const {
  const auto text = value("page");
  if (!text) return 1;
  const auto number = parseIdentifier(*text);
  // "0", "-1", "abc" and anything over 18 digits all end in this 400.
  if (!number || *number < 1) throw ApiError::badRequest("The query parameter \"page\" must be a number from 1.");
  return *number;
}

// Example: items "a=1&page=2&page=3" with ("page", "3") give "a=1&page=3". The first match keeps
// its place and later repeats are dropped. The key and value are inserted exactly as given,
// without escaping.
std::string QueryParameters::rawWith(std::string_view key, std::string_view value) const {
  std::string out;
  bool replaced = false;
  for (const Item& item : items_) {
    const bool matches = item.key == key;
    if (matches && replaced) continue;
    if (!out.empty()) out += '&';
    if (matches) {
      out += std::string(key) + "=" + std::string(value);
      replaced = true;
    } else {
      out += item.raw;
    }
  }
  if (!replaced) {
    if (!out.empty()) out += '&';
    out += std::string(key) + "=" + std::string(value);
  }
  return out;
}

}  // namespace demo::backend
