// Drawing smoke tests: what the effects put on the canvas, read back pixel by pixel at scale 1.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/runtime/MainQueue.hpp"
#include "platform/runtime/WorkerPool.hpp"
#include "platform/ui/AssetImage.hpp"
#include "platform/ui/Inspector.hpp"
#include "platform/ui/UI.hpp"
#include "support/HeldWorkers.hpp"
#include "support/SettledRequests.hpp"

namespace platform {
namespace {

struct Drawn {
    Canvas canvas;
    explicit Drawn(AnyView view, Size size = {40, 40}) : canvas(render(std::move(view), size)) {}
    static Canvas render(AnyView view, Size size) {
        Window window(std::move(view), size, 1);
        return window.render();
    }
    Pixel at(int x, int y) const { return canvas.pixelAt(x, y); }
};

const Pixel white{255, 255, 255, 255};
const Pixel red{255, 0, 0, 255};
const Pixel blue{0, 0, 255, 255};

TEST(Drawing, clipShapeKeepsOnlyTheInsideOfTheShape) {
    Drawn d(ColorView(Color::red).frame(40, 40).clipShape(Circle()));
    EXPECT_EQ(d.at(20, 20), red);
    EXPECT_EQ(d.at(1, 1), white);
}

TEST(Drawing, cornerRadiusRoundsTheCorners) {
    Drawn d(ColorView(Color::red).frame(40, 40).cornerRadius(12));
    EXPECT_EQ(d.at(0, 0), white);
    EXPECT_EQ(d.at(20, 1), red);
}

TEST(Drawing, maskWithAViewShowsTheContentWhereTheMaskDraws) {
    Drawn d(ColorView(Color::red).frame(40, 40).mask(Rectangle().frame(20, 40)));
    EXPECT_EQ(d.at(5, 20), white);
    EXPECT_EQ(d.at(20, 20), red);
}

TEST(Drawing, gradientMaskFadesTheContent) {
    Gradient fade = Gradient::evenlySpaced({Color::clear, Color::black});
    Drawn d(ColorView(Color::red).frame(40, 40).mask(LinearGradientView(fade, UnitPoint::leading(), UnitPoint::trailing())));
    EXPECT_GT(d.at(1, 20).g, 230);  // almost nothing of the red at the leading edge
    EXPECT_LT(d.at(38, 20).g, 25);  // almost all of it at the trailing edge
}

TEST(Drawing, shadowDarkensBelowTheShape) {
    Drawn d(ColorView(Color::blue).frame(20, 20).shadow(Color::black, 3, 0, 8), {60, 60});
    EXPECT_EQ(d.at(30, 30), blue);
    Pixel under = d.at(30, 45);
    EXPECT_LT(under.r, 200);
    EXPECT_EQ(d.at(30, 58), white);
}

TEST(Drawing, opacityBlendsWithWhatIsBehind) {
    Drawn d(ColorView(Color::black).opacity(0.5));
    EXPECT_NEAR(d.at(20, 20).r, 128, 2);
}

TEST(Drawing, overlayDrawsOverAndBackgroundUnder) {
    Drawn d(ColorView(Color::blue).frame(10, 10).background(ColorView(Color::red).frame(30, 30)));
    EXPECT_EQ(d.at(20, 20), blue);
    EXPECT_EQ(d.at(8, 8), red);
    Drawn o(ColorView(Color::red).frame(30, 30).overlay(ColorView(Color::blue).frame(10, 10), Alignment::topLeading));
    EXPECT_EQ(o.at(7, 7), blue);
    EXPECT_EQ(o.at(20, 20), red);
}

TEST(Drawing, zIndexLiftsAViewOverLaterSiblings) {
    Drawn d(ZStack({ColorView(Color::blue).frame(20, 20).zIndex(1), ColorView(Color::red).frame(30, 30)}));
    EXPECT_EQ(d.at(20, 20), blue);
}

TEST(Drawing, darkSchemeClearsToBlackAndDrawsTextWhite) {
    Window window(Text("Hello").font(Font::system(30, FontWeight::black)), {120, 60}, 1);
    window.setColorScheme(ColorScheme::dark);
    Canvas canvas = window.render();
    EXPECT_EQ(canvas.pixelAt(2, 2), (Pixel{0, 0, 0, 255}));
    int bright = 0;
    for (int x = 0; x < 120; ++x)
        for (int y = 0; y < 60; ++y) bright += canvas.pixelAt(x, y).r > 200;
    EXPECT_GT(bright, 20);
}

TEST(Drawing, scaleEffectMirrorsTheDrawingAndItsTaps) {
    int taps = 0;
    Window window(HStack(VerticalAlignment::center, 0,
                         {ColorView(Color::red).frame(10, 40).onTapGesture([&] { ++taps; }), ColorView(Color::blue).frame(30, 40)})
                      .scaleEffect(-1, 1),
                  {40, 40}, 1);
    Canvas canvas = window.render();
    EXPECT_EQ(canvas.pixelAt(35, 20), red);
    EXPECT_EQ(canvas.pixelAt(5, 20), blue);
    window.tap({35, 20});
    EXPECT_EQ(taps, 1);
}

TEST(Drawing, ignoringTheSafeAreaExtendsABackgroundToTheWindowEdges) {
    Window window(ColorView(Color::red).ignoresSafeArea(Edges::top), {40, 40}, 1);
    window.setSafeAreaInsets({10, 0, 10, 0});
    Canvas canvas = window.render();
    EXPECT_EQ(canvas.pixelAt(20, 2), red);     // under the top inset
    EXPECT_EQ(canvas.pixelAt(20, 37), white);  // the bottom inset is still respected
}

TEST(Drawing, aBackdropBlurSoftensWhatIsBehindIt) {
    auto stripes = HStack(VerticalAlignment::center, 0, {ColorView(Color::red).frame(20, 40), ColorView(Color::blue).frame(20, 40)});
    Drawn sharp(stripes);
    Drawn frosted(ZStack({stripes, BackdropBlur(6).frame(40, 40)}));
    EXPECT_EQ(sharp.at(19, 20), red);
    EXPECT_NE(frosted.at(19, 20), red);  // blue has bled across the edge
    EXPECT_GT(frosted.at(19, 20).b, 40);
}

TEST(Drawing, eachFrameShowsOnlyItselfWhileAnEarlierOneIsStillHeld) {
    Window window(ColorView(Color::red).frame(20, 20), {40, 40}, 1);
    Canvas held = window.render();
    window.setRootView(ColorView(Color::blue).frame(10, 10));
    {
        Canvas next = window.render();
        EXPECT_EQ(next.pixelAt(20, 20), blue);
        EXPECT_EQ(next.pixelAt(12, 12), white);
    }
    EXPECT_EQ(held.pixelAt(12, 12), red);  // not drawn over by the frame after it
    // Frames drawn on the surface of one let go of: nothing of it is left, in either scheme.
    window.setRootView(EmptyView());
    EXPECT_EQ(window.render().pixelAt(20, 20), white);
    window.setColorScheme(ColorScheme::dark);
    EXPECT_EQ(window.render().pixelAt(20, 20), (Pixel{0, 0, 0, 255}));
    window.setSize({30, 30});
    Canvas resized = window.render();
    EXPECT_EQ(resized.pixelWidth(), 30);
    EXPECT_EQ(resized.pixelAt(15, 15), (Pixel{0, 0, 0, 255}));
}

TEST(Drawing, aShadowFollowsItsContentFrameAfterFrame) {
    // The same size each frame, another silhouette: the shadow must be blurred again, not taken from before.
    const auto scene = [](bool left) {
        return ZStack(Alignment::center, {ColorView(Color::blue)
                                              .frame(10, 30)
                                              .frame({.width = 40, .height = 40,
                                                      .alignment = left ? Alignment::leading : Alignment::trailing})
                                              .shadow(Color::black, 3, 0, 4)});
    };
    Window window(scene(true), {60, 60}, 1);
    for (bool left : {true, false, false, true}) {
        SCOPED_TRACE(left);
        window.setRootView(scene(left));
        Canvas frame = window.render();
        Canvas fresh = Drawn::render(scene(left), {60, 60});
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x) ASSERT_EQ(frame.pixelAt(x, y), fresh.pixelAt(x, y)) << x << "," << y;
    }
}

// The pixels of row `y` that are neither the picture's black nor the white behind it: a blurred edge.
int greysInRow(const Canvas& canvas, int y) {
    int greys = 0;
    for (int x = 0; x < canvas.pixelWidth(); ++x) {
        const Pixel p = canvas.pixelAt(x, y);
        if (p.r > 10 && p.r < 245) ++greys;
    }
    return greys;
}

// A 10-point picture, black on its left half: a hard edge down its middle.
const std::string halves = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                           R"(<rect width="5" height="10" fill="#000"/></svg>)";

TEST(Drawing, aVectorPictureShownLargeIsDrawnAtTheSizeAndScaleItIsShownAt) {
    const auto image = decodeScaledImage(halves, 1);
    ASSERT_TRUE(image && image->vector);
    EXPECT_EQ(image->size(), (Size{10, 10}));
    EXPECT_EQ(image->raster->width(), 10);

    // Shown 150 points wide on a window of two pixels per point, it is rendered from its document at 300 pixels off
    // the drawing thread: the first frame blows its raster up, which smears the edge over many pixels; once the size
    // has come, the next frame keeps the edge as sharp as any rectangle's.
    Window window(Image(*image).resizable().frame(150, 150), {150, 150}, 2);
    EXPECT_GT(greysInRow(window.render(), 150), 10);
    testsupport::settleRequests();
    EXPECT_EQ(image->vector->keptBytes(), std::size_t(300 * 300 * 4));
    const Canvas sharp = window.render();
    EXPECT_LE(greysInRow(sharp, 150), 1);
    EXPECT_EQ(sharp.pixelAt(149, 150), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(sharp.pixelAt(150, 150), (Pixel{255, 255, 255, 255}));
    const auto picture = image->pictureFor(300, 300);
    EXPECT_EQ(picture->width(), 300);
    EXPECT_EQ(picture->height(), 300);
    // Under a transform too: half the size, scaled up twice again, is the same 300 pixels, drawn from the first frame.
    const Canvas scaled = Window(Image(*image).resizable().frame(75, 75).scaleEffect(2, 2), {150, 150}, 2).render();
    EXPECT_LE(greysInRow(scaled, 150), 1);

    // No larger than its raster, the raster itself is drawn.
    EXPECT_EQ(image->pictureFor(10, 10), image->raster);
    EXPECT_EQ(image->pictureFor(4, 8), image->raster);
}

// Every worker thread held, each of them waiting by the time it is made: what the pool is given from then on stays in
// its queue until it goes.
struct HeldPool {
    testsupport::HeldWorkers held;
    HeldPool() {
        auto& pool = WorkerPool::shared();
        const auto until = std::chrono::steady_clock::now() + MainQueue::kSafetyTimeout;
        while (pool.load().running < pool.load().threads && std::chrono::steady_clock::now() < until)
            std::this_thread::yield();
    }
};

// Drawing never renders a vector picture: a size it has not got is asked of the worker pool, once, and the nearest
// picture it has is drawn meanwhile. The sizes on their way and the sizes kept are a few.
TEST(Drawing, aVectorPictureIsRenderedOffTheDrawingThreadOncePerSizeAndKeepsAFewSizes) {
    const auto image = decodeScaledImage(halves, 1);
    ASSERT_TRUE(image && image->vector);
    auto& pool = WorkerPool::shared();
    {
        // With every worker held, a size rendered while drawing would be drawn at once; it is on its way instead.
        const HeldPool held;
        const std::size_t queued = pool.load().queued;
        EXPECT_EQ(image->pictureFor(300, 300)->width(), 10);
        EXPECT_EQ(image->pictureFor(300, 300)->width(), 10);
        EXPECT_EQ(pool.load().queued, queued + 1);
        for (int side = 20; side < 120; side += 10) image->pictureFor(side, side);
        EXPECT_EQ(pool.load().queued, queued + VectorPicture::keptSizes);
    }
    // The sizes asked for come on the main queue (300 and three of the others).
    testsupport::settleRequests();
    EXPECT_EQ(image->vector->keptBytes(), std::size_t(300 * 300 + 20 * 20 + 30 * 30 + 40 * 40) * 4);
    // A size not kept draws the smallest picture that covers it, else the largest there is.
    {
        const HeldPool held;
        EXPECT_EQ(image->pictureFor(300, 300)->width(), 300);
        EXPECT_EQ(image->pictureFor(35, 35)->width(), 40);
        EXPECT_EQ(image->pictureFor(200, 100)->width(), 300);
        EXPECT_EQ(image->pictureFor(400, 400)->width(), 300);
    }
    // Each size that comes pushes out the one drawn longest ago: the picture keeps four.
    testsupport::settleRequests();
    EXPECT_EQ(image->vector->keptBytes(), std::size_t(300 * 300 + 35 * 35 + 200 * 100 + 400 * 400) * 4);
    EXPECT_EQ(image->pictureFor(300, 300)->width(), 300);
    EXPECT_EQ(image->byteCount(), halves.size() + 10 * 10 * 4 + (300 * 300 + 35 * 35 + 200 * 100 + 400 * 400) * 4);

    // A size beyond the decoder's cap is rendered at the cap, its aspect kept, and drawn scaled up from there.
    image->pictureFor(40000, 20000);
    testsupport::settleRequests();
    EXPECT_EQ(image->pictureFor(40000, 20000)->width(), 2896);
    EXPECT_EQ(image->pictureFor(40000, 20000)->height(), 1448);
}

// An image asset is never made while views are built or drawn: a view shows it at its size from the start and draws
// it once its picture came from the worker pool, which makes it once for every view asking meanwhile. What the kept
// asset pictures hold is counted, sizes drawn from them included; past the budget the least recently asked for leave,
// and one still shown is taken back as it is when asked for again.
TEST(Drawing, anImageAssetIsMadeOffTheDrawingThreadOnceAndCounted) {
    forgetAssetPictures();
    const ImageAsset asset{ImageFormat::svg, halves, "/assets/halves.svg"};
    const std::uint64_t madeOnMain = picturesMadeOnMainThread();
    auto& pool = WorkerPool::shared();
    std::optional<Image> first, second;
    {
        const HeldPool held;
        const std::size_t queued = pool.load().queued;
        first = assetImage(asset, 2);
        second = assetImage(asset, 2);
        ASSERT_TRUE(first && second);
        EXPECT_EQ(pool.load().queued, queued + 1);
        Window window(HStack(VerticalAlignment::center, 0, {*first, *second}), {20, 10}, 2);
        window.layout();
        EXPECT_EQ(Inspector(window).findType("Image").frame().size, (Size{10, 10}));
        EXPECT_EQ(window.render().pixelAt(2, 10), white);
        EXPECT_EQ(PictureOnItsWay::onTheirWay(), 1u);
    }
    testsupport::settleRequests();
    EXPECT_EQ(PictureOnItsWay::onTheirWay(), 0u);
    Window window(HStack(VerticalAlignment::center, 0, {*first, *second}), {20, 10}, 2);
    EXPECT_EQ(window.render().pixelAt(2, 10), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(window.render().pixelAt(22, 10), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(assetPictureBytes(), halves.size() + 20 * 20 * 4);
    EXPECT_EQ(picturesMadeOnMainThread(), madeOnMain);

    // Drawn larger, the size rendered for it is counted too.
    const auto drawnAt = [](const Image& image, double side) {
        Window large(image.resizable().frame(side, side), {side, side}, 2);
        large.render();
        testsupport::settleRequests();
    };
    drawnAt(*first, 150);
    EXPECT_EQ(assetPictureBytes(), halves.size() + (20 * 20 + 300 * 300) * 4);

    // Past the budget the one asked for longest ago leaves; still shown, it comes back unrendered.
    const ImageAsset other{ImageFormat::svg, halves, "/assets/other.svg"};
    const std::optional<Image> large = assetImage(other, 2);
    testsupport::settleRequests();
    drawnAt(*large, 760);
    EXPECT_EQ(assetPictureBytes(), halves.size() + (20 * 20 + 1520 * 1520) * 4);
    const HeldPool held;
    const std::size_t queued = pool.load().queued;
    const std::optional<Image> again = assetImage(asset, 2);
    EXPECT_EQ(pool.load().queued, queued);
    EXPECT_EQ(Window(*again, {10, 10}, 2).render().pixelAt(2, 10), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(picturesMadeOnMainThread(), madeOnMain);
}

TEST(Drawing, templateImagesTakeTheForegroundColour) {
    std::vector<std::uint8_t> px(4 * 4 * 4, 255);  // opaque white
    Image image(std::make_shared<const RasterImage>(4, 4, std::move(px)), 0.1);
    Drawn d(image.renderingMode(Image::RenderingMode::template_).foregroundColor(Color::red));
    EXPECT_EQ(d.at(20, 20), red);
}

// A redacted text or picture is one grey block where it stands: no glyph or pixel of its own shows, and the
// redaction reaches the whole subtree.
TEST(Drawing, redactionDrawsTextsAndImagesAsGreyBlocks) {
    const Pixel grey{142, 142, 147, 255};
    const auto count = [](const Drawn& d, auto match) {
        int n = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 120; ++x) n += match(d.at(x, y));
        return n;
    };
    const auto black = [](Pixel p) { return p.r < 60 && p.g < 60 && p.b < 60; };
    const auto isGrey = [&](Pixel p) { return p == grey; };
    const auto line = [] { return VStack({Text("Hidden 12,345").foregroundColor(Color::black).font(Font::system(20))}); };
    Drawn plain(line().frame(120, 40), {120, 40});
    Drawn redacted(line().redacted(true).frame(120, 40), {120, 40});
    EXPECT_GT(count(plain, black), 20);
    EXPECT_EQ(count(plain, isGrey), 0);
    EXPECT_EQ(count(redacted, black), 0);
    EXPECT_GT(count(redacted, isGrey), 120 * 10);
    // Once on, a subtree cannot turn it off again.
    Drawn stillRedacted(line().redacted(false).redacted(true).frame(120, 40), {120, 40});
    Drawn inner(AnyView(line().redacted(true)).redacted(false).frame(120, 40), {120, 40});
    EXPECT_EQ(count(stillRedacted, black), 0);
    EXPECT_EQ(count(inner, black), 0);
    std::vector<std::uint8_t> blue8x8;
    for (int i = 0; i < 64; ++i) blue8x8.insert(blue8x8.end(), {0, 0, 255, 255});
    const auto raster = std::make_shared<const RasterImage>(8, 8, blue8x8);
    Drawn picture(AnyView(Image(raster).resizable().frame(20, 20)).redacted(true).frame(120, 40), {120, 40});
    EXPECT_EQ(picture.at(60, 20), grey);
    EXPECT_EQ(count(picture, [](Pixel p) { return p == blue; }), 0);
}

}  // namespace
}  // namespace platform
