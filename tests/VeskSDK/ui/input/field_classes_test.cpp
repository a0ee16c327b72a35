// The native field classes and their helpers: padded rectangles, archiving, input-view managers, fonts.
#include <gtest/gtest.h>

#include "InputFixtures.hpp"
#include "VeskSDK/ui/input/DefaultTextFieldContainerInset.hpp"
#include "VeskSDK/ui/input/PreferredFont.hpp"
#include "platform/ui/Shapes.hpp"

namespace vesk {
namespace {

using platform::Font;
using platform::FontTextStyle;
using platform::FontWeight;

// With 12 points above and below, a 44-point-tall bound gives y = 12 and height 44 − 24 = 20; the
// width stays 300 because the side insets are 0.
TEST(VeskPaddedField, insetsItsTextAndEditingRectangles) {
    VeskPaddedField field(12, 0, 12, 0);
    platform::Rect bounds{0, 0, 300, 44};
    EXPECT_EQ(field.textRect(bounds), (platform::Rect{0, 12, 300, 20}));
    EXPECT_EQ(field.editingRect(bounds), (platform::Rect{0, 12, 300, 20}));
}

// Round-trips the four insets through a keyed archive; an archive with nothing encoded decodes to
// all-zero insets.
TEST(VeskPaddedField, archivesItsInsetsAndReadsMissingOnesAsZero) {
    VeskPaddedField original(1, 2, 3, 4);
    platform::KeyedArchiver archiver("VeskPaddedField");
    original.encode(archiver);
    auto bytes = archiver.encodedData();
    auto coder = platform::KeyedUnarchiver::forReading(bytes, {"VeskPaddedField"});
    EXPECT_EQ(VeskPaddedField(coder).padding, (platform::EdgeInsets{1, 2, 3, 4}));

    auto emptyBytes = platform::KeyedArchiver("VeskPaddedField").encodedData();
    auto empty = platform::KeyedUnarchiver::forReading(emptyBytes, {"VeskPaddedField"});
    EXPECT_EQ(VeskPaddedField(empty).padding, platform::EdgeInsets{});
}

// The manager starts from an empty view, so a recorded size change stands for a reload of the
// input views.
TEST(VeskInputViewManager, reloadsAfterTheFirstPassAndWhenTheContentChangesSize) {
    auto field = testing::freeStandingField<VeskPaddedField>();
    auto manager = VeskInputViewManager<VeskPaddedField>::make(field, platform::AnyView());
    auto pad = [](double height) { return platform::AnyView(platform::Rectangle().frame(std::nullopt, height)); };
    struct Step {
        double height;
        bool reloads;
    };
    // 100 differs from the starting size, so it reloads; 100 again does not; 160 reloads; 160
    // again does not.
    const Step steps[] = {{100, true}, {100, false}, {160, true}, {160, false}};
    for (const auto& s : steps) {
        auto before = manager->lastIntrinsicContentSize;
        manager->update(pad(s.height));
        EXPECT_EQ(manager->lastIntrinsicContentSize != before, s.reloads) << s.height;
        EXPECT_EQ(manager->lastIntrinsicContentSize->height, s.height);
    }
}

// The closure is not cached: each content call runs it again with the same field, and none() holds
// no closure at all.
TEST(VeskInputViewContent, callsItsClosureWithTheFieldEachTimeItIsAsked) {
    auto field = testing::freeStandingField<VeskPaddedField>();
    int calls = 0;
    auto content = VeskInputViewContent<VeskPaddedField>::view([&](VeskPaddedField& f) {
        ++calls;
        EXPECT_EQ(&f, field.get());
        return platform::Rectangle();
    });
    content.content(*field);
    content.content(*field);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(VeskInputViewContent<VeskPaddedField>::none().content);
}

// Fonts made from a text style map back to that style; any other font, system bold at 17 or 28 or
// a custom face, is treated as body.
TEST(PreferredFont, mapsTextStyleFontsAndGivesBodyToEveryOther) {
    struct Case {
        Font font;
        FontTextStyle style;
    };
    const Case cases[] = {
        {platform::preferredFont(FontTextStyle::title2), FontTextStyle::title2},
        {platform::preferredFont(FontTextStyle::caption1), FontTextStyle::caption1},
        {platform::preferredFont(FontTextStyle::headline), FontTextStyle::headline},
        {platform::preferredFont(FontTextStyle::body), FontTextStyle::body},
        {Font::system(17, FontWeight::bold), FontTextStyle::body},
        {Font::system(28, FontWeight::bold), FontTextStyle::body},
        {Font::custom("Inter", 12), FontTextStyle::body},
    };
    for (const auto& c : cases) EXPECT_EQ(preferredTextStyle(c.font), c.style) << c.font.size;
}

// The same address on both calls shows a single shared instance, 8 points above and below.
TEST(DefaultTextFieldContainerInset, isEightAboveAndBelow) {
    EXPECT_EQ(&defaultTextFieldContainerInset(), &defaultTextFieldContainerInset());
    EXPECT_EQ(defaultTextFieldContainerInset(), (platform::EdgeInsets{8, 0, 8, 0}));
}

}  // namespace
}  // namespace vesk
