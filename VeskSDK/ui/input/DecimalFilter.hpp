#pragma once
// The characters of a typed amount: digits and the point, kept in their order. Characters are whole grapheme
// clusters, so a keycap digit or a digit with combining marks is dropped whole, never split.
#include <cstddef>
#include <string>
#include <string_view>

namespace vesk {

std::string keepingDecimalCharacters(std::string_view text);
// How many points ("." characters) the text holds.
std::size_t decimalPointCount(std::string_view text);

}  // namespace vesk
