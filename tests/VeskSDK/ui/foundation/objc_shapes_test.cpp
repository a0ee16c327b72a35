// The outline views a host places in its own native view hierarchy, taken from the kit's public header as a host
// takes them: what each strokes, and how they look placed in a view tree.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "VeskSDK/VeskSDK.hpp"
#include "platform/ui/UI.hpp"
#include "platform/ui/graphics/Canvas.hpp"
#include "platform/ui/native/ViewRepresentable.hpp"
#include "support/ReferenceImage.hpp"

namespace vesk {
namespace {

using platform::Color;
using platform::Pixel;
using platform::Rect;

const Pixel black{0, 0, 0, 255};
const Pixel white{255, 255, 255, 255};

TEST(ObjcShapes, strokeTheirOutlineOneBlackPointWideFromTheOriginOfWhatTheyAreAskedToDraw) {
    struct Case {
        const char* what;
        std::shared_ptr<platform::NativeView> view;
        Rect rect;
        std::vector<std::pair<int, int>> black, white;  // points of the rectangle's own coordinates
    };
    const std::vector<Case> cases{
        {"octagon", std::make_shared<objc::BevelShape>(), {0, 0, 100, 50},
         {{50, 0}, {50, 50}, {0, 25}, {100, 25}},
         {{50, -1}, {50, 1}, {0, 0}, {100, 50}, {50, 25}}},  // one point wide, corners cut, nothing filled
        {"flat octagon", std::make_shared<objc::BevelShape>(), {0, 0, 100, 0}, {{50, 0}, {1, 0}}, {{50, -1}, {50, 1}}},
        {"underline", std::make_shared<objc::UnderlineShape>(), {5, 5, 200, 44}, {{100, 44}, {1, 44}},
         {{100, 43}, {100, 45}, {100, 49}, {100, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::Canvas canvas(220, 70, 1);
        canvas.clear(Color::white);
        // A line on whole points then covers whole pixels.
        canvas.translate(10.5, 10.5);
        c.view->drawRect(canvas, c.rect);
        for (auto [x, y] : c.black) EXPECT_EQ(canvas.pixelAt(x + 10, y + 10), black) << x << ", " << y;
        for (auto [x, y] : c.white) EXPECT_EQ(canvas.pixelAt(x + 10, y + 10), white) << x << ", " << y;
    }
    EXPECT_EQ(objc::BevelShape().typeName(), "BevelShape");
    EXPECT_EQ(objc::UnderlineShape().typeName(), "UnderlineShape");
}

// Placed as a host places a native view in its view tree.
template <class Shape>
struct Placed : platform::ViewRepresentable<Placed<Shape>> {
    using NativeViewType = Shape;
    using Context = typename platform::ViewRepresentable<Placed<Shape>>::Context;
    std::shared_ptr<Shape> makeView(Context&) const { return std::make_shared<Shape>(); }
    void updateView(Shape&, Context&) const {}
};

// Each view on a pale swatch a little larger than itself, so that its black shows on a dark page too, with a caption
// that follows the colour scheme as the outline does not.
template <class Shape>
platform::AnyView swatch(double width, double height, const std::string& caption) {
    return platform::VStack(platform::HorizontalAlignment::center, 6, {
        Placed<Shape>{}.frame(width, height).padding(6).background(platform::ColorView(Color::rgba8(236, 232, 222))),
        platform::Text(caption).font(platform::Font::system(11)).fixedSize(),
    });
}

// Both outlines are mirror images of themselves and drawn in the view's own coordinates: right to left moves the
// views, never what each draws.
TEST(ObjcShapesGallery, drawsTheOutlinesInLightDarkAndRightToLeft) {
    struct Look {
        const char* name;
        platform::ColorScheme scheme;
        platform::LayoutDirection direction;
    };
    const Look looks[] = {
        {"foundation_native_outlines_light", platform::ColorScheme::light, platform::LayoutDirection::leftToRight},
        {"foundation_native_outlines_dark", platform::ColorScheme::dark, platform::LayoutDirection::leftToRight},
        {"foundation_native_outlines_rtl", platform::ColorScheme::light, platform::LayoutDirection::rightToLeft},
    };
    for (std::size_t look = 0; look < std::size(looks); ++look) {
        const std::string name = looks[look].name;
        if (!testsupport::drawsLook(name, look, std::size(looks))) continue;
        platform::Window window(platform::VStack(platform::HorizontalAlignment::center, 20, {
                                    swatch<objc::UnderlineShape>(200, 44, "UnderlineShape 200 × 44"),
                                    platform::HStack(platform::VerticalAlignment::bottom, 32, {
                                        swatch<objc::BevelShape>(100, 50, "BevelShape 100 × 50"),
                                        swatch<objc::BevelShape>(10, 50, "10 × 50"),
                                        swatch<objc::BevelShape>(60, 20, "60 × 20"),
                                    }),
                                }).frame(platform::FlexibleFrame{.maxWidth = platform::infinity,
                                                                 .maxHeight = platform::infinity}),
                                {320, 220}, 2);
        window.setColorScheme(looks[look].scheme);
        window.setLayoutDirection(looks[look].direction);
        window.layout();
        testsupport::expectMatchesReference(window, name);
    }
}

}  // namespace
}  // namespace vesk
