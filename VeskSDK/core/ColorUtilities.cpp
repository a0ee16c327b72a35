/*
 * Parses hexadecimal colour text in three steps: it trims the text, scans the leading hex digits
 * into an integer, then splits that integer according to the trimmed text's length. The arithmetic
 * helpers work through components(), so adjust, lighter and darker inherit its 1/255 rounding and
 * its zeroing of out-of-range colours. Only randomColor keeps state, a per-thread engine.
 */
#include "VeskSDK/core/ColorUtilities.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "platform/foundation/CharacterSet.hpp"
#include "platform/foundation/Unicode.hpp"

namespace vesk {
namespace {

std::string trimmedToAlphanumerics(std::string_view text) {
    // Built once; inverting the alphanumeric set makes the trim strip everything else from both
    // ends.
    static const platform::CharacterSet nonAlphanumerics = platform::CharacterSet::alphanumerics().inverted();
    return platform::unicode::trimmingCharacters(text, nonAlphanumerics);
}

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The platform scanner's hexadecimal scan: an optional "0x", then as many hex digits as follow.
// Nothing when no digit was read. Overflow saturates, as the scanner does.
std::optional<std::uint64_t> scanHex(std::string_view text) {
    std::size_t i = 0;
    // The prefix is skipped only when a hex digit follows it, so "0x" alone reads the digit 0 and
    // stops at 'x'.
    if (text.size() >= 3 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') && hexDigitValue(text[2]) >= 0) {
        i = 2;
    }
    std::uint64_t value = 0;
    bool read = false;
    for (; i < text.size(); ++i) {
        const int digit = hexDigitValue(text[i]);
        if (digit < 0) break;
        // Once another shift would lose bits, the value sticks at UINT64_MAX.
        value = value > (UINT64_MAX >> 4) ? UINT64_MAX : (value << 4) | static_cast<std::uint64_t>(digit);
        read = true;
    }
    if (!read) return std::nullopt;
    return value;
}

bool inUnitRange(double component) { return component >= 0 && component <= 1; }

}  // namespace

platform::Color colorFromHex(std::string_view hexString) {
    const std::string hex = trimmedToAlphanumerics(hexString);
    const std::uint64_t value = scanHex(hex).value_or(0);
    std::uint64_t r = 0, g = 0, b = 0;
    // The trimmed text's length picks the layout, not the number of digits scanned. "0x1234" has
    // six characters and gives red 0, green 0x12, blue 0x34, while six non-hex letters give black.
    // Three digits each expand by 17, so "#FA3" gives 255, 170, 51.
    switch (platform::unicode::graphemeCount(hex)) {
        case 3:
            r = ((value >> 8) & 0xF) * 17;
            g = ((value >> 4) & 0xF) * 17;
            b = (value & 0xF) * 17;
            break;
        case 6:
            r = (value >> 16) & 0xFF;
            g = (value >> 8) & 0xFF;
            b = value & 0xFF;
            break;
        case 8:
            // Eight characters keep only the low 24 bits, which drops the leading pair.
            r = (value >> 16) & 0xFF;
            g = (value >> 8) & 0xFF;
            b = value & 0xFF;
            break;
        default:
            break;
    }
    return platform::Color::rgb(r / 255.0, g / 255.0, b / 255.0, 1);
}

platform::Color asColor(std::string_view hexString, std::optional<int> percentage) {
    // Only the truly empty text is clear; "#" trims to nothing and comes out opaque black.
    if (hexString.empty()) return platform::Color::clear;
    return colorFromHex(hexString).opacity(percentage ? *percentage / 100.0 : 1.0);
}

ColorComponents components(const platform::Color& color) {
    if (!inUnitRange(color.r) || !inUnitRange(color.g) || !inUnitRange(color.b) || !inUnitRange(color.a)) {
        return {};
    }
    // Example: 0.5 becomes 128/255, about 0.502, since lround rounds 127.5 up.
    const auto byte = [](double component) { return std::lround(component * 255) / 255.0; };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

platform::Color adjust(const platform::Color& color, double percentage) {
    const double delta = percentage / 100;
    const ColorComponents c = components(color);
    return platform::Color::rgb(std::min(1.0, c.r + delta), std::min(1.0, c.g + delta), std::min(1.0, c.b + delta),
                                c.a);
}

platform::Color lighter(const platform::Color& color, double percentage) {
    return adjust(color, std::abs(percentage));
}

platform::Color darker(const platform::Color& color, double percentage) {
    return adjust(color, -std::abs(percentage));
}

platform::Color randomColor() {
    // thread_local gives each thread its own engine, seeded once from random_device.
    thread_local std::mt19937 engine{std::random_device{}()};
    std::uniform_int_distribution<std::uint32_t> channel;
    // Dividing by 2^32 - 1 makes both 0 and 1 reachable.
    const auto next = [&] { return channel(engine) / 4294967295.0; };
    const double r = next();
    const double g = next();
    const double b = next();
    return platform::Color::rgb(r, g, b, 1);
}

}  // namespace vesk
