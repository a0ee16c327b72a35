/*
 * Turns a hexadecimal colour text into a colour. colorFromHexText trims characters that are
 * neither letters nor digits from both ends, reads the leading hex digits as a number, and picks
 * the layout from the trimmed text's character count. colorOrClear adds the empty-text and opacity
 * cases on top of it.
 */
#include "VeskSDK/config/HexColor.hpp"

#include <cstdint>

namespace vesk::config {

namespace {

// Bytes of multi-byte UTF-8 sequences count as letters, so non-ASCII text is never trimmed into something else.
bool isLetterOrDigit(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::size_t characterCount(std::string_view text) {
  std::size_t count = 0;
  for (const unsigned char c : text) {
    if ((c & 0xC0) != 0x80) ++count;  // continuation bytes belong to the character before them
  }
  return count;
}

}  // namespace

platform::Color colorFromHexText(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && !isLetterOrDigit(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && !isLetterOrDigit(static_cast<unsigned char>(text[end - 1]))) --end;
  const std::string_view digits = text.substr(begin, end - begin);

  std::uint64_t value = 0;
  // Reading stops at the first non-hex character, but the layout still uses the count of the whole
  // trimmed text. Example: "#0b6666" trims to "0b6666", reads 0x0B6666 and, with six characters,
  // gives red 0x0B, green 0x66 and blue 0x66.
  for (const char c : digits) {
    const int v = hexValue(c);
    if (v < 0) break;
    value = (value << 4) | static_cast<std::uint64_t>(v);
  }

  const auto byte = [value](int shift) { return static_cast<std::uint8_t>((value >> shift) & 0xFF); };
  switch (characterCount(digits)) {
    case 3:
      // Each single digit is scaled by 17 to fill a byte, so "f80" gives 255, 136 and 0.
      return platform::Color::rgba8(static_cast<std::uint8_t>(((value >> 8) & 0xF) * 17),
                                    static_cast<std::uint8_t>(((value >> 4) & 0xF) * 17),
                                    static_cast<std::uint8_t>((value & 0xF) * 17));
    case 6:
    case 8:
      // Both layouts use only the low 24 bits, so in the eight-digit case the first pair drops
      // out.
      return platform::Color::rgba8(byte(16), byte(8), byte(0));
    default:
      return platform::Color::black;
  }
}

platform::Color colorOrClear(std::string_view text, std::optional<double> opacityPercent) {
  if (text.empty()) return platform::Color::clear;
  const platform::Color color = colorFromHexText(text);
  // The percentage is divided by 100, so 50 gives opacity 0.5.
  return opacityPercent ? color.opacity(*opacityPercent / 100.0) : color;
}

}  // namespace vesk::config
