#pragma once
// Base64 (RFC 4648): the standard alphabet with "=" fill and no line breaks, and the URL-safe form of token
// segments. Decoders answer nothing for text they refuse.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::base64 {

using Bytes = std::vector<std::uint8_t>;

// Standard alphabet
std::string encode(std::span<const std::uint8_t> bytes);
std::string encode(std::string_view bytes);
// Strict: the length is a multiple of 4, "=" only as the last one or two characters, nothing outside the
// alphabet (whitespace and line breaks included).
std::optional<Bytes> decode(std::string_view text);
// Lenient ("ignore unknown characters"): characters that are neither in the alphabet nor "=" (line breaks,
// blanks, a data-URL's stray bytes) are skipped, then the rest is decoded strictly, fill included.
std::optional<Bytes> decodeIgnoringUnknownCharacters(std::string_view text);

// URL-safe alphabet ("-" and "_"), as JSON Web Token segments use it
std::string encodeUrl(std::span<const std::uint8_t> bytes);  // no "=" fill
// "-" and "_" become "+" and "/", "=" is appended up to a multiple of 4, then the strict decoder runs; so a
// segment of length 4k+1 (which no encoder writes) is refused.
std::optional<Bytes> decodeUrl(std::string_view text);

}  // namespace platform::base64
