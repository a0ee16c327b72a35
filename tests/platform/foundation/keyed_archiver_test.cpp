/*
 * `KeyedArchiver` collects keyed values under a class name and serialises them with `encodedData`.
 * `KeyedUnarchiver::forReading` parses the bytes against a list of allowed class names, and
 * `decodeObject` checks each nested object against its own list. These tests cover the successful
 * paths: every kind of value round-trips, missing keys read as zero values without error, and
 * extreme numbers survive. They also show that rewriting a key replaces its value, that a nested
 * object keeps its state from when it was encoded, and that invalid UTF-8 is written as U+FFFD.
 */
#include "platform/foundation/KeyedArchiver.hpp"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/foundation/KeyedUnarchiver.hpp"

namespace {

using platform::KeyedArchiver;
using platform::KeyedUnarchiver;
using Bytes = std::vector<std::uint8_t>;

// A theme-like object with every kind of value, and a nested font object.
Bytes archivedTheme() {
    KeyedArchiver font("LocaleFont");
    font.encodeString("regular", "Inter-Regular");
    // An absent optional string is still stored: the reader reports the key as present but yields
    // `nullopt`.
    font.encodeOptionalString("bold", std::nullopt);

    KeyedArchiver theme("ButtonTheme");
    theme.encodeInt64("type", -42);
    theme.encodeDouble("borderRadius", 10.5);
    theme.encodeBool("outlined", true);
    theme.encodeString("name", "caf\u00E9");
    theme.encodeData("veskConfigData", Bytes{0, 1, 254, 255});
    theme.encodeObject("font", font);
    // A null object reads back as `nullopt` without raising an error.
    theme.encodeNull("missingObject");
    return theme.encodedData();
}

TEST(KeyedArchiver, RoundTripsEveryKindOfValue) {
    // The root class must appear in the allowed list.
    auto archive = KeyedUnarchiver::forReading(archivedTheme(), {"ButtonTheme"});
    EXPECT_EQ(archive.className(), "ButtonTheme");
    EXPECT_EQ(archive.decodeInt64("type"), -42);
    EXPECT_EQ(archive.decodeDouble("borderRadius"), 10.5);
    EXPECT_TRUE(archive.decodeBool("outlined"));
    EXPECT_EQ(archive.decodeString("name"), "caf\u00E9");
    EXPECT_EQ(archive.decodeData("veskConfigData"), (Bytes{0, 1, 254, 255}));
    EXPECT_EQ(archive.decodeObject("missingObject", {"LocaleFont"}), std::nullopt);
    auto font = archive.decodeObject("font", {"LocaleFont"});
    ASSERT_TRUE(font);
    EXPECT_EQ(font->className(), "LocaleFont");
    EXPECT_EQ(font->decodeString("regular"), "Inter-Regular");
    EXPECT_TRUE(font->containsValue("bold"));
    EXPECT_EQ(font->decodeString("bold"), std::nullopt);
    // All the reads above, including the null ones, leave no error.
    EXPECT_FALSE(archive.error());
}

TEST(KeyedArchiver, MissingKeysReadAsZeroValues) {
    // An archive holding only a class name.
    auto archive = KeyedUnarchiver::forReading(KeyedArchiver("ButtonTheme").encodedData(), {"ButtonTheme"});
    EXPECT_FALSE(archive.containsValue("type"));
    EXPECT_EQ(archive.decodeInt64("type"), 0);
    EXPECT_EQ(archive.decodeDouble("borderRadius"), 0.0);
    EXPECT_FALSE(archive.decodeBool("outlined"));
    EXPECT_EQ(archive.decodeString("primary"), std::nullopt);
    EXPECT_EQ(archive.decodeData("veskConfigData"), std::nullopt);
    EXPECT_FALSE(archive.error());
}

TEST(KeyedArchiver, ExtremeNumbersSurvive) {
    KeyedArchiver numbers("Numbers");
    numbers.encodeInt64("min", INT64_MIN);
    numbers.encodeInt64("max", INT64_MAX);
    // `signbit` is checked because -0.0 compares equal to 0.0.
    numbers.encodeDouble("tiny", -0.0);
    numbers.encodeDouble("huge", 1e308);
    auto archive = KeyedUnarchiver::forReading(numbers.encodedData(), {"Numbers"});
    EXPECT_EQ(archive.decodeInt64("min"), INT64_MIN);
    EXPECT_EQ(archive.decodeInt64("max"), INT64_MAX);
    EXPECT_TRUE(std::signbit(archive.decodeDouble("tiny")));
    EXPECT_EQ(archive.decodeDouble("huge"), 1e308);
    // An integer key read as a double is converted, not refused, unlike the reverse.
    EXPECT_EQ(archive.decodeDouble("max"), static_cast<double>(INT64_MAX));  // integers read as doubles too
}

TEST(KeyedArchiver, RewrittenKeyTakesTheNewValue) {
    KeyedArchiver object("Thing");
    object.encodeInt64("a", 1);
    // The second write replaces both the value and its kind.
    object.encodeString("a", "now a text");
    auto archive = KeyedUnarchiver::forReading(object.encodedData(), {"Thing"});
    EXPECT_EQ(archive.decodeString("a"), "now a text");
}

TEST(KeyedArchiver, NestedObjectIsCopiedWhenEncoded) {
    KeyedArchiver inner("Inner");
    inner.encodeInt64("n", 1);
    KeyedArchiver outer("Outer");
    outer.encodeObject("inner", inner);
    // Changes to `inner` after `encodeObject` do not reach `outer`, so the decoded value is still
    // 1.
    inner.encodeInt64("n", 2);
    auto archive = KeyedUnarchiver::forReading(outer.encodedData(), {"Outer"});
    EXPECT_EQ(archive.decodeObject("inner", {"Inner"})->decodeInt64("n"), 1);
}

TEST(KeyedArchiver, InvalidUtf8IsWrittenAsReplacementCharacters) {
    KeyedArchiver object("Thing");
    // Only the invalid byte is replaced. The read then succeeds without error.
    object.encodeString("name", "a\xFF");
    auto archive = KeyedUnarchiver::forReading(object.encodedData(), {"Thing"});
    EXPECT_EQ(archive.decodeString("name"), "a\uFFFD");
    EXPECT_FALSE(archive.error());
}

}  // namespace
