/*
 * Tests how `KeyedUnarchiver` refuses input: a root or nested class missing from the allowed list,
 * a value read as the wrong kind, every truncation, hand-damaged bytes, and nesting too deep. Once
 * an error is set it sticks: later reads return zero values, `className()` is empty, and the first
 * error recorded is kept.
 */
#include "platform/foundation/KeyedUnarchiver.hpp"

#include <gtest/gtest.h>

#include "platform/foundation/KeyedArchiver.hpp"

namespace {

using platform::ArchiveError;
using platform::KeyedArchiver;
using platform::KeyedUnarchiver;
using Bytes = std::vector<std::uint8_t>;
using Kind = ArchiveError::Kind;

// `latinClass` lets a test give the nested object a class the reader will not allow.
Bytes fontConfigArchive(const std::string& latinClass = "LocaleFont") {
    KeyedArchiver latin(latinClass);
    latin.encodeString("regular", "Inter");
    KeyedArchiver config("FontConfig");
    config.encodeObject("latin", latin);
    config.encodeInt64("size", 12);
    return config.encodedData();
}

Bytes bytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

TEST(KeyedUnarchiver, RefusesARootOfAnotherClass) {
    // Neither allowed class matches "FontConfig", so the archive fails at once and its message
    // names the class it found.
    auto archive = KeyedUnarchiver::forReading(fontConfigArchive(), {"ColorTheme", "ButtonTheme"});
    ASSERT_TRUE(archive.error());
    EXPECT_EQ(archive.error()->kind, Kind::classNotAllowed);
    EXPECT_NE(archive.error()->message.find("FontConfig"), std::string::npos);
    EXPECT_EQ(archive.className(), "");
    EXPECT_EQ(archive.decodeInt64("size"), 0);
}

TEST(KeyedUnarchiver, RefusesANestedObjectOfAnotherClass) {
    // The root is allowed, so no error appears until `decodeObject` checks the nested class
    // against its own list.
    auto archive = KeyedUnarchiver::forReading(fontConfigArchive("EvilPayload"), {"FontConfig"});
    EXPECT_FALSE(archive.error());
    EXPECT_EQ(archive.decodeObject("latin", {"LocaleFont"}), std::nullopt);
    ASSERT_TRUE(archive.error());
    EXPECT_EQ(archive.error()->kind, Kind::classNotAllowed);
    // "size" is valid, yet it reads as 0 because the earlier refusal stays set.
    EXPECT_EQ(archive.decodeInt64("size"), 0);  // errors are sticky
}

struct MismatchCase {
    const char* name;
    std::function<void(KeyedUnarchiver&)> read;
};

TEST(KeyedUnarchiver, ValueOfAnotherKindIsAnError) {
    KeyedArchiver object("Thing");
    object.encodeString("text", "12");
    object.encodeInt64("number", 12);
    object.encodeDouble("fraction", 1.5);
    const Bytes bytes = object.encodedData();
    // Each case gets a fresh archive because the first error would mask the rest. Text never
    // converts to a number, and a double never converts to an integer.
    const MismatchCase cases[] = {
        {"integer from text", [](KeyedUnarchiver& a) { a.decodeInt64("text"); }},
        {"integer from double", [](KeyedUnarchiver& a) { a.decodeInt64("fraction"); }},
        {"Boolean from integer", [](KeyedUnarchiver& a) { a.decodeBool("number"); }},
        {"text from integer", [](KeyedUnarchiver& a) { a.decodeString("number"); }},
        {"data from text", [](KeyedUnarchiver& a) { a.decodeData("text"); }},
        {"double from text", [](KeyedUnarchiver& a) { a.decodeDouble("text"); }},
        {"object from text", [](KeyedUnarchiver& a) { a.decodeObject("text", {"Thing"}); }},
    };
    for (const auto& c : cases) {
        auto archive = KeyedUnarchiver::forReading(bytes, {"Thing"});
        c.read(archive);
        ASSERT_TRUE(archive.error()) << c.name;
        EXPECT_EQ(archive.error()->kind, Kind::typeMismatch) << c.name;
    }
}

TEST(KeyedUnarchiver, EveryTruncationIsAnError) {
    const Bytes whole = fontConfigArchive();
    // Every strict prefix, from 0 bytes up to one short of the whole, must be `malformed` rather
    // than partly read.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        auto archive = KeyedUnarchiver::forReading(std::span(whole).first(length), {"FontConfig"});
        ASSERT_TRUE(archive.error()) << length;
        EXPECT_EQ(archive.error()->kind, Kind::malformed) << length;
    }
}

TEST(KeyedUnarchiver, DamagedArchivesAreErrors) {
    Bytes trailing = fontConfigArchive();
    // A complete archive followed by one extra byte must be refused.
    trailing.push_back(0);
    Bytes wrongVersion = fontConfigArchive();
    wrongVersion[4] = 9;
    // Both "FontConfig" and "A" are allowed below, so a class check cannot mask the parse error
    // each case must produce.
    const Bytes cases[] = {
        bytesOf("not an archive at all"),
        bytesOf("{\"veskConfigData\":1}"),
        trailing,
        wrongVersion,
        bytesOf(std::string("VKAR\x01\x05\x00", 7)),                      // root is a text, not an object
        bytesOf(std::string("VKAR\x01\x07\x01" "A\x02\x01k\x00\x01k\x00", 15)),  // key "k" twice
        bytesOf(std::string("VKAR\x01\x07\x01" "A\x01\x01k\x09", 11)),    // unknown tag
        bytesOf(std::string("VKAR\x01\x07\x01" "A\xFF\xFF\xFF\xFF\x0F", 12)),  // member count beyond the data
        bytesOf(std::string("VKAR\x01\x07\x02\xC3\x28\x00", 10)),         // class name not UTF-8
        bytesOf(std::string("VKAR\x01\x07\x01" "A\x01\x01k\x01\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x01", 22)),
    };
    for (const auto& bytes : cases) {
        auto archive = KeyedUnarchiver::forReading(bytes, {"FontConfig", "A"});
        ASSERT_TRUE(archive.error()) << std::string(bytes.begin(), bytes.end());
        EXPECT_EQ(archive.error()->kind, Kind::malformed);
    }
}

TEST(KeyedUnarchiver, DeepNestingIsRefusedNotOverflowed) {
    KeyedArchiver innermost("Node");
    // Each pass wraps the chain so far in a new parent, giving 101 nested objects. This works
    // because `encodeObject` keeps its own state of the child.
    for (int depth = 0; depth < 100; ++depth) {
        KeyedArchiver parent("Node");
        parent.encodeObject("child", innermost);
        innermost = parent;
    }
    // Reading must stop at a depth limit and report `malformed`, not recurse through every level.
    auto archive = KeyedUnarchiver::forReading(innermost.encodedData(), {"Node"});
    ASSERT_TRUE(archive.error());
    EXPECT_EQ(archive.error()->kind, Kind::malformed);
}

TEST(KeyedUnarchiver, FirstErrorWins) {
    auto archive = KeyedUnarchiver::forReading(fontConfigArchive(), {"FontConfig"});
    // `failWithError` lets a caller record its own error. The later call is ignored.
    archive.failWithError({Kind::invalidValue, "size out of range"});
    archive.failWithError({Kind::typeMismatch, "later"});
    EXPECT_EQ(archive.error()->kind, Kind::invalidValue);
    EXPECT_EQ(archive.error()->message, "size out of range");
}

}  // namespace
