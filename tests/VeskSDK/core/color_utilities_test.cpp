/*
 * Checks the colour helpers against fixed tables: hex text read into 8-bit channels, hex text with
 * an opacity percentage, channel components recovered from a colour, lightening and darkening by
 * percentages, and random colours. Each test works on values alone and shares no state with the
 * others.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "VeskSDK/core/ColorUtilities.hpp"

namespace vesk {
namespace {

using platform::Color;

struct HexCase {
    std::string text;
    int r, g, b;
};

TEST(ColorFromHex, ReadsThreeSixAndEightDigitsAndIsBlackOtherwise) {
    // The length decides how the text is read. Three digits double each one, so "#F0A" gives 255,
    // 0, 170. Six or eight digits are read after trimming spaces and a leading "#", and the
    // leading pair of eight (00, 80 or FF) leaves the expected colour unchanged. "12345G" has six
    // characters, and its expected 1, 35, 69 are 0x01, 0x23, 0x45 from the hex digits before the
    // "G". Five or four digits give black.
    const HexCase cases[] = {
        {"#FFF", 255, 255, 255},     {"FFF", 255, 255, 255},      {"#469B93", 70, 155, 147},
        {" #469B93 ", 70, 155, 147}, {"469b93", 70, 155, 147},     {"80469B93", 70, 155, 147},
        {"00469B93", 70, 155, 147},  {"FF469B93", 70, 155, 147},  {"12345G", 1, 35, 69},
        {"GG0000", 0, 0, 0},         {"#63718", 0, 0, 0},          {"", 0, 0, 0},
        {"#", 0, 0, 0},              {"#1234", 0, 0, 0},           {"#F0A", 255, 0, 170},
    };
    for (const HexCase& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        EXPECT_EQ(colorFromHex(c.text), Color::rgba8(c.r, c.g, c.b));
    }
}

TEST(AsColor, AppliesAnOpacityPercentageAndKeepsEmptyTextClear) {
    EXPECT_EQ(asColor("", 40), Color::clear);
    EXPECT_EQ(asColor(""), Color::clear);
    // The opacity is a percentage: 40 becomes alpha 0.4.
    EXPECT_EQ(asColor("#000000", 40), Color::rgb(0, 0, 0, 0.4));
    EXPECT_EQ(asColor("#000000"), Color::black);
}

TEST(ColorComponents, FollowTheRoundedDescription) {
    const ColorComponents c = components(Color::rgba8(70, 155, 147, 128));
    EXPECT_DOUBLE_EQ(c.r, 70 / 255.0);
    EXPECT_DOUBLE_EQ(c.g, 155 / 255.0);
    EXPECT_DOUBLE_EQ(c.b, 147 / 255.0);
    EXPECT_DOUBLE_EQ(c.a, 128 / 255.0);
    // A channel outside 0 to 1 leaves all four components at zero.
    EXPECT_EQ(components(Color::rgb(-0.2, 0, 0)), ColorComponents{});
}

TEST(ColorAdjustment, LightensAndDarkensBySignlessPercentages) {
    const Color grey = Color::rgba8(102, 102, 102);
    EXPECT_EQ(lighter(grey, -20), lighter(grey, 20));
    EXPECT_EQ(darker(grey, -20), darker(grey, 20));
    EXPECT_EQ(lighter(Color::white, 30), Color::white);
    // Darkening subtracts without clamping, so 20 percent takes black to -0.2 in each channel.
    const Color belowBlack = darker(Color::black, 20);
    EXPECT_DOUBLE_EQ(belowBlack.r, -0.2);
    EXPECT_DOUBLE_EQ(belowBlack.g, -0.2);
    EXPECT_DOUBLE_EQ(belowBlack.b, -0.2);
    // A colour without a "#RRGGBBAA" description has all-zero components: half grey, invisible.
    EXPECT_EQ(lighter(belowBlack, 50), Color::rgb(0.5, 0.5, 0.5, 0));
}

TEST(RandomColor, IsOpaqueWithinRangeAndSpreadsOverEveryChannel) {
    double low[3] = {1, 1, 1}, high[3] = {0, 0, 0};
    std::set<std::tuple<double, double, double>> seen;
    for (int i = 0; i < 200; ++i) {
        const Color c = randomColor();
        EXPECT_EQ(c.a, 1);
        const double channels[3] = {c.r, c.g, c.b};
        for (int k = 0; k < 3; ++k) {
            EXPECT_TRUE(channels[k] >= 0 && channels[k] <= 1);
            low[k] = std::min(low[k], channels[k]);
            high[k] = std::max(high[k], channels[k]);
        }
        seen.insert({c.r, c.g, c.b});
    }
    // A constant, or a channel stuck in one corner, would not spread like this in 200 draws.
    EXPECT_GT(seen.size(), 190u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_LT(low[k], 0.1) << "channel " << k;
        EXPECT_GT(high[k], 0.9) << "channel " << k;
    }
}

}  // namespace
}  // namespace vesk
