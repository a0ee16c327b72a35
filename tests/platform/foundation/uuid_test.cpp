/*
 * Checks that random UUIDs are written as upper-case version 4 text and that two draws differ.
 */
#include "platform/foundation/Uuid.hpp"

#include <gtest/gtest.h>

namespace {

// 8-4-4-4-12 upper-case hexadecimal digits, version 4, RFC 4122 variant.
bool isVersion4Text(const std::string& text) {
    if (text.size() != 36) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = text[i];
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) {
            return false;
        }
    }
    // Index 14 starts the third group and holds the version digit; index 19 starts the fourth and
    // must be 8, 9, A or B for the variant.
    return text[14] == '4' && std::string_view("89AB").find(text[19]) != std::string_view::npos;
}

TEST(Uuid, WritesRandomVersion4InUpperCase) {
    const auto first = platform::Uuid::random();
    const auto second = platform::Uuid::random();
    EXPECT_TRUE(isVersion4Text(first.uuidString())) << first.uuidString();
    EXPECT_NE(first, second);
    EXPECT_NE(first.uuidString(), second.uuidString());
}

}  // namespace
