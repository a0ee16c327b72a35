#pragma once
// Localized texts by key: the host's string table (named at start-up, else its default table)
// first, then the kit's own table, else the key itself.
#include <cstdint>
#include <string>
#include <string_view>

namespace vesk {

std::string tr(std::string_view key);

// A table text that is a format with one integer placeholder ("%d", "%ld", "%lld", "%1$d"...),
// filled in with `value` in the device's digits. The table text is never used as a printf
// format: anything else in it stays as it stands.
std::string trFormat(std::string_view key, std::int64_t value);

// The table text of `key` with its "%@" filled in with `text` (a goal's name, an amount), as it stands otherwise.
std::string trNamed(std::string_view key, std::string_view text);

}  // namespace vesk
