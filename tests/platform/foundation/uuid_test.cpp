#include "platform/foundation/Uuid.hpp"

#include <regex>

#include <gtest/gtest.h>

namespace {

TEST(Uuid, WritesRandomVersion4InUpperCase) {
    const std::regex form("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
    const auto first = platform::Uuid::random();
    const auto second = platform::Uuid::random();
    EXPECT_TRUE(std::regex_match(first.uuidString(), form)) << first.uuidString();
    EXPECT_NE(first, second);
    EXPECT_NE(first.uuidString(), second.uuidString());
}

}  // namespace
