#pragma once
// The query of a request, percent-decoded. The kit writes some values as they were typed, so a value is decoded
// once, "+" stays a plus sign (the kit's encoder writes a space as "%20"), and a malformed escape or a value that is
// not UTF-8 is refused with 400 rather than guessed at.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace demo::backend {

// Nothing for a "%" not followed by two hex digits, or for bytes that are not UTF-8 once decoded.
std::optional<std::string> percentDecode(std::string_view text);

// Digits only (leading zeros allowed), at most 18 of them: an identifier taken from a path or a query.
std::optional<std::int64_t> parseIdentifier(std::string_view text);

class QueryParameters {
public:
  // Throws ApiError 400 naming the offending parameter.
  static QueryParameters parse(std::string_view query);

  bool has(std::string_view key) const;
  // The first value of the key.
  std::optional<std::string> value(std::string_view key) const;
  // Every value of a repeated key, in order; empty values are left out.
  std::vector<std::string> values(std::string_view key) const;

  // "true" is on, "false" or no value is off; anything else is a 400.
  bool flag(std::string_view key) const;
  // A page number from 1; 1 when absent; a 400 for anything else.
  std::int64_t page() const;

  // The raw query with every "key=" entry replaced by one "key=value" (appended when there was none).
  std::string rawWith(std::string_view key, std::string_view value) const;

private:
  struct Item {
    std::string key;
    std::string value;
    std::string raw;
  };
  std::vector<Item> items_;
};

}  // namespace demo::backend
