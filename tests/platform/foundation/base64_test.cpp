/*
 * Checks the base64 helpers in four groups: padded encoding and strict decoding round-trip each
 * case, strict decoding refuses malformed text, lenient decoding drops characters outside the
 * alphabet, and the URL-safe pair works on text without fill.
 */
#include "platform/foundation/Base64.hpp"

#include <gtest/gtest.h>

namespace {

namespace base64 = platform::base64;
using Bytes = platform::base64::Bytes;

// Copies the characters byte for byte, so expected decodings compare as raw bytes rather than as
// text.
Bytes bytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

TEST(Base64, EncodesWithFill) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},
        {"foo", "Zm9v"},  {"foob", "Zm9vYg=="},  {"\xFB\xFF", "+/8="},
    };
    // Each case is checked both ways, so every encoding here must also decode back to its plain
    // bytes.
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(base64::encode(plain), encoded);
        EXPECT_EQ(base64::decode(encoded), bytesOf(plain)) << encoded;
    }
}

TEST(Base64, StrictDecodingRefusesAnythingOff) {
    // The refusals cover a missing or short fill, whitespace or a newline anywhere, fill at the
    // start or in the middle, and a character outside the alphabet.
    for (const char* text : {"Zg=", "Zg", "Zm9v\n", "Zm 9v", "Z===", "=Zg=", "Zg==Zg==", "Zm9$", "Zm9v Yg=="}) {
        EXPECT_EQ(base64::decode(text), std::nullopt) << text;
    }
}

TEST(Base64, LenientDecodingSkipsForeignCharacters) {
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"Zm9v\r\nYg==", "foob"},
        {" Zg== ", "f"},
        {"Z*m*9*v", "foo"},
        {"Zg", std::nullopt},  // the fill is still required
    };
    for (const auto& [text, plain] : cases) {
        const auto decoded = base64::decodeIgnoringUnknownCharacters(text);
        EXPECT_EQ(decoded, plain ? std::optional<Bytes>(bytesOf(*plain)) : std::nullopt) << text;
    }
}

TEST(Base64, DecodesUrlSafeTokenSegments) {
    // Fill is added from the length modulo 4; a remainder of 1 leaves one character, and six bits
    // cannot make a whole byte.
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"-_8", "\xFB\xFF"},
        {"Zg", "f"},                // 4k+2: two "=" appended
        {"Zm8", "fo"},              // 4k+3: one "=" appended
        {"Zm9v", "foo"},
        {"eyJhIjoxfQ", "{\"a\":1}"},
        {"Zm9vY", std::nullopt},    // 4k+1 cannot be filled to valid base64
        {"Zm 9v", std::nullopt},
    };
    for (const auto& [text, plain] : cases) {
        EXPECT_EQ(base64::decodeUrl(text), plain ? std::optional<Bytes>(bytesOf(*plain)) : std::nullopt) << text;
    }
    EXPECT_EQ(base64::encodeUrl(bytesOf("\xFB\xFF")), "-_8");
}

}  // namespace
