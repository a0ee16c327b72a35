/*
 * Encodes and decodes Base64 with a compile-time lookup table for decoding. The URL-safe pair only
 * swaps "-" and "_" for "+" and "/" and adjusts the "=" fill, then reuses the standard encoder and
 * the strict decoder. The lenient decoder filters its input down to alphabet characters and "="
 * and then calls the strict one.
 */
#include "platform/foundation/Base64.hpp"

#include <array>

namespace platform::base64 {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::int8_t kNotInAlphabet = -1;

// Every entry starts as kNotInAlphabet and the 64 alphabet characters then get their index, so
// valueOf answers -1 for anything else, "=" included.
constexpr std::array<std::int8_t, 256> makeDecodeTable() {
    std::array<std::int8_t, 256> table{};
    for (auto& entry : table) {
        entry = kNotInAlphabet;
    }
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    }
    return table;
}

constexpr auto kDecodeTable = makeDecodeTable();

std::int8_t valueOf(char c) {
    return kDecodeTable[static_cast<unsigned char>(c)];
}

}  // namespace

std::string encode(std::span<const std::uint8_t> bytes) {
    std::string text;
    // Four characters for each started group of three bytes: 5 bytes reserve (5 + 2) / 3 * 4 = 8.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // Three bytes form 24 bits, read out from the top as four 6-bit indices: 0x4D 0x61 0x6E
        // gives 19, 22, 5, 46, which is "TWFu".
        const std::uint32_t group = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        for (int shift = 18; shift >= 0; shift -= 6) {
            text.push_back(kAlphabet[(group >> shift) & 0x3F]);
        }
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // With one or two bytes left the missing ones count as zero, and each absent byte turns
        // one output character into "=": the single byte 0x4D gives "TQ==".
        const std::uint32_t group = (bytes[i] << 16) | (rest == 2 ? bytes[i + 1] << 8 : 0);
        text.push_back(kAlphabet[(group >> 18) & 0x3F]);
        text.push_back(kAlphabet[(group >> 12) & 0x3F]);
        text.push_back(rest == 2 ? kAlphabet[(group >> 6) & 0x3F] : '=');
        text.push_back('=');
    }
    return text;
}

std::string encode(std::string_view bytes) {
    return encode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<Bytes> decode(std::string_view text) {
    // An empty text passes and decodes to no bytes.
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') {
        padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    }
    Bytes bytes;
    bytes.reserve(text.size() / 4 * 3);
    const std::size_t dataLength = text.size() - padding;
    std::uint32_t group = 0;
    for (std::size_t i = 0; i < dataLength; ++i) {
        const std::int8_t value = valueOf(text[i]);
        if (value == kNotInAlphabet) {
            return std::nullopt;  // includes "=" anywhere but the end
        }
        group = (group << 6) | static_cast<std::uint32_t>(value);
        if (i % 4 == 3) {
            bytes.push_back(static_cast<std::uint8_t>(group >> 16));
            bytes.push_back(static_cast<std::uint8_t>(group >> 8));
            bytes.push_back(static_cast<std::uint8_t>(group));
            group = 0;
        }
    }
    // After the full groups, group holds only the characters before the fill: 2 characters carry
    // 12 bits, the top 8 of which are one byte; 3 characters carry 18 bits, the top 16 of which
    // are two bytes.
    if (padding == 2) {
        bytes.push_back(static_cast<std::uint8_t>(group >> 4));
    } else if (padding == 1) {
        bytes.push_back(static_cast<std::uint8_t>(group >> 10));
        bytes.push_back(static_cast<std::uint8_t>(group >> 2));
    }
    return bytes;
}

std::optional<Bytes> decodeIgnoringUnknownCharacters(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (const char c : text) {
        // "=" is kept, so the strict decoder still refuses fill that is not at the very end.
        if (c == '=' || valueOf(c) != kNotInAlphabet) {
            kept.push_back(c);
        }
    }
    return decode(kept);
}

std::string encodeUrl(std::span<const std::uint8_t> bytes) {
    std::string text = encode(bytes);
    while (!text.empty() && text.back() == '=') {
        text.pop_back();
    }
    for (char& c : text) {
        c = c == '+' ? '-' : (c == '/' ? '_' : c);
    }
    return text;
}

std::optional<Bytes> decodeUrl(std::string_view text) {
    std::string standard(text);
    for (char& c : standard) {
        c = c == '-' ? '+' : (c == '_' ? '/' : c);
    }
    // Pads to a multiple of 4: a 6-character segment gets "==".
    standard.append((4 - standard.size() % 4) % 4, '=');
    return decode(standard);
}

}  // namespace platform::base64
