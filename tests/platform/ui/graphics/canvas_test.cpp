/*
 * Draws into Canvas objects and checks the outcome pixel by pixel with pixelAt, which takes pixel
 * coordinates, while drawing calls take points. The canvas is built from a pixel size and a scale,
 * and clipping, save/restore, transforms and layers act on later drawing. The effect tests check
 * shadows, blurs, masks and backdrop blurs, alone, nested, clipped and with a BlurMemo carried
 * across frames. Further cases cover gradient padding, stroke caps and dashes, image content modes
 * and tints, copied pictures, text staying inside its measured box, and writing a PNG snapshot.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "platform/ui/graphics/Canvas.hpp"
#include "platform/ui/graphics/FixedWidthTextMeasurer.hpp"
#include "platform/ui/graphics/PangoTextMeasurer.hpp"
#include "platform/ui/graphics/Shapes.hpp"
#include "platform/ui/graphics/Snapshot.hpp"

using namespace platform;

namespace {

// Any coverage at all counts, however faint.
bool painted(const Pixel& p) { return p.a > 0; }

// A transparent 100 × 100 point canvas at scale 1.
class BlankCanvas : public testing::Test {
protected:
    // 100 × 100 pixels at scale 1, so points and pixels coincide in every BlankCanvas test.
    Canvas canvas{100, 100, 1};
    Path everything = shapes::rectangle({0, 0, 100, 100});
    Pixel at(int x, int y) const { return canvas.pixelAt(x, y); }
};

}  // namespace

// 200 × 100 pixels at scale 2 is 100 × 50 points. The fill at 10..30 points covers pixels 20..59,
// so pixel 45 is red while pixels 15 and 61 stay empty.
TEST(CanvasScale, DrawsInPointsOnPixels) {
    Canvas canvas(200, 100, 2);
    EXPECT_EQ(canvas.size(), (Size{100, 50}));
    canvas.fill(Rect{10, 10, 20, 20}, Color::red);
    EXPECT_EQ(canvas.pixelAt(45, 45), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(canvas.pixelAt(15, 15), (Pixel{}));
    EXPECT_EQ(canvas.pixelAt(61, 45), (Pixel{}));
    // Reads the raw buffer as one 32-bit word per pixel; opaque red comes out as 0xffff0000.
    auto word = reinterpret_cast<const std::uint32_t*>(canvas.pixelRows() + 45 * canvas.bytesPerRow())[45];
    EXPECT_EQ(word, 0xffff0000u);
}

TEST_F(BlankCanvas, ClipsToRectsAndPaths) {
    canvas.save();
    canvas.clip(Rect{0, 0, 50, 100});
    // The second clip is intersected with the first, leaving the left half of the circle.
    canvas.clip(shapes::circle({0, 0, 100, 100}));
    canvas.fill(everything, Color::blue);
    canvas.restore();
    EXPECT_TRUE(painted(at(30, 50)));
    EXPECT_FALSE(painted(at(70, 50)));  // outside the rect
    EXPECT_FALSE(painted(at(2, 2)));    // outside the circle
    canvas.fill(everything, Color::green);  // restore lifted the clip
    EXPECT_EQ(at(70, 50), (Pixel{0, 255, 0, 255}));
}

TEST_F(BlankCanvas, MasksContentByTheMaskAlpha) {
    canvas.drawMasked(
        [](Canvas& c) {
            c.fill(Rect{0, 0, 50, 100}, Color::black);
            // The mask's left half is fully opaque and 50..75 is half opaque, so the blue shows
            // fully, then at about alpha 128, then not at all beyond 75.
            c.fill(Rect{50, 0, 25, 100}, Color::black.opacity(0.5));
        },
        [&](Canvas& c) { c.fill(everything, Color::blue); });
    EXPECT_EQ(at(10, 50), (Pixel{0, 0, 255, 255}));
    EXPECT_NEAR(at(60, 50).a, 128, 1);
    EXPECT_FALSE(painted(at(90, 50)));
}

TEST_F(BlankCanvas, ShadowFallsUnderAndBesideTheContent) {
    // The content covers y 30..50; with the shadow 10 lower it covers 40..60, and radius 4 softens
    // its edges.
    canvas.drawWithShadow(Shadow{Color::black, 4, {0, 10}},
                          [](Canvas& c) { c.fill(Rect{30, 30, 40, 20}, Color::white); });
    EXPECT_EQ(at(50, 40), (Pixel{255, 255, 255, 255}));  // the content stays on top
    Pixel below = at(50, 55);                            // under the offset shadow, outside the content
    EXPECT_GT(below.a, 200);
    EXPECT_LT(below.r, 10);
    Pixel edge = at(50, 62);  // the blurred edge of the shadow (it ends at y = 60)
    EXPECT_GT(edge.a, 0);
    EXPECT_LT(edge.a, below.a);
    EXPECT_FALSE(painted(at(50, 20)));  // above the content, beyond the blur
}

TEST_F(BlankCanvas, BlurSpreadsContentPastItsEdges) {
    // The square spans 40..60. Pixel 37 lies 3 outside its edge, inside the radius of 6, so it
    // gets partial coverage.
    canvas.drawBlurred(6, [](Canvas& c) { c.fill(Rect{40, 40, 20, 20}, Color::red); });
    EXPECT_GT(at(50, 50).a, 200);
    Pixel outside = at(37, 50);
    EXPECT_GT(outside.a, 0);
    EXPECT_LT(outside.a, 128);
    EXPECT_EQ(outside.r, 255);  // colour survives the blur; only coverage spreads
    EXPECT_FALSE(painted(at(5, 5)));
}

TEST_F(BlankCanvas, EffectsNestAShadowInsideABlur) {
    // A card's shadowed layer softened as a whole: the inner shadow must not make the outer blur see unbounded ink.
    canvas.drawBlurred(1, [](Canvas& c) {
        // The shadow is 2 lower than the square, which ends at 80, so y = 82 gets shadow; the
        // corner at (2, 2) must stay empty.
        c.drawWithShadow(Shadow{Color::black, 4, {0, 2}}, [](Canvas& k) { k.fill(Rect{20, 20, 60, 60}, Color::red); });
    });
    EXPECT_EQ(at(50, 50), (Pixel{255, 0, 0, 255}));
    EXPECT_GT(at(50, 82).a, 0);  // the shadow below the content
    EXPECT_FALSE(painted(at(2, 2)));
}

namespace {

// Every pixel of two canvases of the same size.
bool samePixels(const Canvas& a, const Canvas& b) {
    // Walks a's size only, so both canvases must share it.
    for (int y = 0; y < a.pixelHeight(); ++y)
        for (int x = 0; x < a.pixelWidth(); ++x)
            if (!(a.pixelAt(x, y) == b.pixelAt(x, y))) return false;
    return true;
}

}  // namespace

TEST(CanvasEffects, ClippedEffectsDrawInsideTheClipWhatTheyDrawUnclipped) {
    const auto square = [](Canvas& c) { c.fill(Rect{30, 30, 40, 40}, Color::blue); };
    const std::vector<std::pair<const char*, std::function<void(Canvas&)>>> effects = {
        {"shadow", [&](Canvas& c) { c.drawWithShadow(Shadow{Color::black, 6, {3, 8}}, square); }},
        {"blur", [&](Canvas& c) { c.drawBlurred(6, square); }},
    };
    for (const auto& [name, draw] : effects) {
        SCOPED_TRACE(name);
        Canvas whole(100, 100, 1), clipped(100, 100, 1);
        draw(whole);
        // The clip keeps x ≥ 50 and y ≥ 55, the rule `inside` applies below: there the clipped
        // canvas must match the unclipped one exactly, and elsewhere stay transparent.
        clipped.clip(Rect{50, 55, 50, 45});  // cuts through the content and its shadow
        draw(clipped);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) {
                const bool inside = x >= 50 && y >= 55;
                ASSERT_EQ(clipped.pixelAt(x, y), inside ? whole.pixelAt(x, y) : Pixel{}) << x << "," << y;
            }
        Canvas hidden(100, 100, 1);
        hidden.clip(Rect{0, 0, 10, 10});  // far from the content and its reach
        draw(hidden);
        // A clip that misses the content and its spread must leave the canvas exactly as blank as
        // a new one.
        EXPECT_TRUE(samePixels(hidden, Canvas(100, 100, 1)));
    }
}

TEST(CanvasEffects, ARememberedBlurFollowsItsContent) {
    // One memo across frames, as a view keeps it: unchanged pixels reuse the blur, changed ones blur again.
    BlurMemo shadowMemo, blurMemo;
    // The same box each time, but moved, then split in two (another silhouette in a box of the same size).
    const std::vector<std::vector<Rect>> frames = {{{30, 30, 40, 20}},
                                                   {{30, 30, 40, 20}},
                                                   {{10, 50, 40, 20}},
                                                   {{10, 50, 10, 20}, {40, 50, 10, 20}},
                                                   {{30, 30, 40, 20}}};
    // Frames 0 and 1 repeat, 2 moves the box, 3 splits it within the same 40 × 20 bounds, and 4
    // returns. Each time the memoised draw must match a draw without a memo.
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        const auto content = [&](Canvas& c) {
            for (const Rect& r : frames[i]) c.fill(r, Color::red);
        };
        const Shadow shadow{Color::black, 4, {0, 6}};
        Canvas remembered(100, 100, 1), fresh(100, 100, 1);
        // The same two memos are passed every frame, so a memo reused after its content changed
        // would show up as a difference from `fresh`.
        remembered.drawWithShadow(shadow, content, &shadowMemo);
        remembered.drawBlurred(2, content, &blurMemo);
        fresh.drawWithShadow(shadow, content);
        fresh.drawBlurred(2, content);
        EXPECT_TRUE(samePixels(remembered, fresh));
    }
}

TEST_F(BlankCanvas, BackdropBlurSoftensOnlyInsideItsShape) {
    canvas.fill(Rect{0, 0, 50, 100}, Color::black);
    canvas.fill(Rect{50, 0, 50, 100}, Color::white);
    canvas.save();
    canvas.translate(0, 40);  // the shape is in user space: the band y = 40...60
    canvas.blurBackdrop(shapes::rectangle({0, 0, 100, 20}), 6);
    canvas.restore();
    // x = 48 lies 2 from the black/white edge at 50, so the blur mixes them into a grey between
    // the two limits, fully opaque.
    Pixel blurred = at(48, 50);
    EXPECT_GT(blurred.r, 40);
    EXPECT_LT(blurred.r, 215);
    EXPECT_EQ(blurred.a, 255);
    EXPECT_EQ(at(48, 30), (Pixel{0, 0, 0, 255}));  // above the band: untouched
    EXPECT_EQ(at(1, 50), (Pixel{0, 0, 0, 255}));   // the canvas edge does not fade in
    // A backdrop blur inside a shadow's drawing leaves the canvas pixel at (48, 30) black.
    canvas.drawWithShadow({}, [](Canvas& c) { c.blurBackdrop(shapes::rectangle({0, 0, 100, 100}), 6); });
    EXPECT_EQ(at(48, 30), (Pixel{0, 0, 0, 255}));
}

TEST_F(BlankCanvas, GradientsPadBeyondTheirEnds) {
    Gradient redToBlue = Gradient::evenlySpaced({Color::red, Color::blue});
    // The gradient runs from x = 25 to 75 and holds its end colours beyond: red at 10, blue at 90,
    // an even mix at 50.
    canvas.fill(Rect{0, 0, 100, 50}, LinearGradient{redToBlue, {25, 0}, {75, 0}});
    EXPECT_EQ(at(10, 10), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(at(90, 10), (Pixel{0, 0, 255, 255}));
    Pixel middle = at(50, 10);
    EXPECT_NEAR(middle.r, 128, 3);
    EXPECT_NEAR(middle.b, 128, 3);
    // Radius 0 to 20 around (50, 75): the centre is red, and (95, 95) lies farther than 20 away,
    // so it is padded blue.
    canvas.fill(Rect{0, 50, 100, 50}, RadialGradient{redToBlue, {50, 75}, 0, 20});
    EXPECT_GT(at(50, 75).r, 240);
    EXPECT_EQ(at(95, 95), (Pixel{0, 0, 255, 255}));
}

TEST_F(BlankCanvas, LayerOpacityAppliesToTheGroupOnce) {
    canvas.beginLayer(0.5);
    canvas.fill(Rect{0, 0, 60, 100}, Color::red);
    // The two fills overlap on 40..60. Drawn inside one layer, that band ends at the same half
    // alpha as the rest.
    canvas.fill(Rect{40, 0, 60, 100}, Color::red);
    canvas.endLayer();
    EXPECT_NEAR(at(20, 50).a, 128, 1);
    EXPECT_NEAR(at(50, 50).a, 128, 1);  // the overlap is not darker
}

TEST_F(BlankCanvas, StrokesWithCapsAndDashes) {
    struct Case {
        const char* name;
        StrokeStyle style;
        Point probe;
        bool painted;
    };
    // The line runs from x = 20 to 80 at width 4. Butt caps stop at 20, while square and round
    // caps reach 2 further. Dashes of 10 on and 10 off starting at 20 paint 20..30 and leave
    // 30..40 empty; a phase of 10 shifts that, so 25 falls in a gap.
    const Case cases[] = {
        {"butt ends at the end point", {4, LineCap::butt}, {18, 50}, false},
        {"square extends half the width", {4, LineCap::square}, {18, 50}, true},
        {"round extends half the width", {4, LineCap::round}, {18.5, 50}, true},
        {"dash on", {4, LineCap::butt, LineJoin::miter, 10, {10, 10}}, {25, 50}, true},
        {"dash off", {4, LineCap::butt, LineJoin::miter, 10, {10, 10}}, {35, 50}, false},
        {"dash phase", {4, LineCap::butt, LineJoin::miter, 10, {10, 10}, 10}, {25, 50}, false},
        {"all-zero dash draws solid", {4, LineCap::butt, LineJoin::miter, 10, {0, 0}}, {35, 50}, true},
    };
    Path line;
    line.moveTo({20, 50});
    line.lineTo({80, 50});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas fresh(100, 100, 1);
        fresh.stroke(line, Color::black, c.style);
        EXPECT_EQ(painted(fresh.pixelAt(static_cast<int>(c.probe.x), static_cast<int>(c.probe.y))), c.painted);
    }
}

TEST_F(BlankCanvas, CollapsedTransformDrawsNothingAndKeepsTheCanvasUsable) {
    canvas.save();
    // A zero scale collapses every shape, so the fill paints nothing; the later fill after restore
    // shows the canvas still draws.
    canvas.scaleBy(0, 0);
    canvas.fill(everything, Color::red);
    canvas.restore();
    canvas.restore();  // unbalanced: ignored
    EXPECT_FALSE(painted(at(50, 50)));
    canvas.fill(everything, Color::red);
    EXPECT_TRUE(painted(at(50, 50)));
}

TEST_F(BlankCanvas, ImagesFitFillAndTint) {
    // 4 × 1 pixels: three opaque red, one transparent.
    const std::uint8_t rgba[] = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 0, 0};
    // 4 × 1 pixels, drawn below into a 100 × 100 point square with each content mode.
    ImagePixels image{4, 1, 0, rgba};
    struct Case {
        const char* name;
        ContentMode mode;
        std::optional<Color> tint;
        Point probe;
        Pixel expected;
    };
    // Fit gives 100 × 25 centred at y 37.5..62.5, so (10, 10) is blank and (10, 50) red. Fill
    // scales to 400 × 100 and crops, so (10, 10) falls on an opaque pixel. Stretch gives each
    // source pixel 25 points, so x = 90 hits the transparent one. The tint replaces the colour but
    // keeps that pixel's alpha.
    const Case cases[] = {
        {"fit letterboxes", ContentMode::fit, std::nullopt, {10, 10}, {}},
        {"fit shows the image", ContentMode::fit, std::nullopt, {10, 50}, {255, 0, 0, 255}},
        {"fill covers", ContentMode::fill, std::nullopt, {10, 10}, {255, 0, 0, 255}},
        {"stretch", ContentMode::stretch, std::nullopt, {90, 90}, {}},
        {"tint keeps the alpha", ContentMode::stretch, Color::green, {10, 90}, {0, 255, 0, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas fresh(100, 100, 1);
        fresh.drawImage(image, {0, 0, 100, 100}, c.mode, c.tint);
        EXPECT_EQ(fresh.pixelAt(static_cast<int>(c.probe.x), static_cast<int>(c.probe.y)), c.expected);
    }
}

// The same buffer drawn again after its pixels changed shows the new pixels.
TEST(CanvasScale, ACopiedPictureReplacesExactlyThePixelsUnderIt) {
    // At scale 2 a 0.5-point square is exactly one pixel, the red one.
    Canvas picture(20, 10, 2);  // 10 × 5 points: blue with one red pixel in its top-left corner
    picture.fill(Rect{0, 0, 10, 5}, Color::blue);
    picture.fill(Rect{0, 0, 0.5, 0.5}, Color::red);
    Canvas canvas(200, 100, 2);
    canvas.fill(Rect{0, 0, 100, 50}, Color::white.opacity(0.5));
    // (30, 20) points is pixel (60, 40), and the 20 × 10 pixel picture covers pixels 60..79 and
    // 40..49. Its opaque pixels replace the half-white background there, while the probes just
    // outside match the untouched background at (10, 10).
    canvas.copyPicture(picture, {30, 20});
    EXPECT_EQ(canvas.pixelAt(60, 40), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(canvas.pixelAt(61, 40), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(canvas.pixelAt(79, 49), (Pixel{0, 0, 255, 255}));
    for (auto [x, y] : {std::pair{59, 40}, std::pair{80, 45}, std::pair{70, 39}, std::pair{70, 50}})
        EXPECT_EQ(canvas.pixelAt(x, y), canvas.pixelAt(10, 10)) << x << "," << y;
}

TEST_F(BlankCanvas, AnImageRedrawnShowsItsCurrentPixels) {
    std::vector<std::uint8_t> rgba = {255, 0, 0, 255, 255, 0, 0, 255};
    const ImagePixels image{2, 1, 0, rgba.data()};
    canvas.drawImage(image, {0, 0, 100, 100});
    EXPECT_EQ(at(10, 50), (Pixel{255, 0, 0, 255}));
    // The image wraps the vector's bytes, so changing them turns the first pixel blue before the
    // second draw; the left half shows blue and the right stays red.
    rgba[0] = 0;
    rgba[2] = 255;
    canvas.drawImage(image, {0, 0, 100, 100});
    EXPECT_EQ(at(10, 50), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(at(90, 50), (Pixel{255, 0, 0, 255}));
}

TEST_F(BlankCanvas, TextDrawsInsideItsBox) {
    struct Case {
        const char* name;
        std::shared_ptr<TextMeasurer> measurer;
    };
    const Case cases[] = {
        {"pango", std::make_shared<PangoTextMeasurer>()},
        {"fixed width", std::make_shared<FixedWidthTextMeasurer>()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas fresh(100, 100, 1);
        // Both a real and a fixed-width measurer are used, so drawText is checked against each
        // one's own layout size.
        TextLayout layout = c.measurer->layout(AttributedText("HHHH", TextStyle{Font::system(20), Color::black}), {});
        fresh.drawText(layout, {10, 30});
        int inside = 0, outside = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) {
                // The box gets one extra pixel in each direction to allow for edge pixels touched
                // by antialiasing.
                bool in = x >= 10 && x < 10 + layout.size().width + 1 && y >= 30 && y < 30 + layout.size().height + 1;
                (in ? inside : outside) += painted(fresh.pixelAt(x, y)) ? 1 : 0;
            }
        EXPECT_GT(inside, 50);
        EXPECT_EQ(outside, 0);
    }
}

TEST(Snapshot, WritesAPngAndItsDirectory) {
    // The directory is removed before the run and after it, so a file left by an earlier run can't
    // satisfy the size check.
    auto dir = std::filesystem::temp_directory_path() / "graphics-snapshot-test";
    std::filesystem::remove_all(dir);
    auto file = (dir / "nested" / "swatch.png").string();
    // The file sits in a subdirectory that doesn't exist yet; success means renderPng created the
    // directories too.
    EXPECT_TRUE(renderPng(file, {10, 10}, 2, [](Canvas& c) { c.fill(Rect{0, 0, 5, 5}, Color::red); }));
    EXPECT_GT(std::filesystem::file_size(file), 0u);
    std::filesystem::remove_all(dir);
}
