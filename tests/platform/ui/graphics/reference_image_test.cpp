// The picture comparison itself: it must fail a faint change over an area and forgive anti-aliasing.
#include <gtest/gtest.h>

#include "platform/ui/graphics/PangoTextMeasurer.hpp"
#include "support/ReferenceImage.hpp"

using namespace platform;

namespace {

RasterImage readPicture(const std::string& name) {
    const auto path = testsupport::referencesDir().parent_path() / "platform/ui/graphics/pictures" / (name + ".png");
    auto image = testsupport::detail::readPng(path);
    if (!image) throw std::runtime_error("cannot read " + path.string());
    return std::move(*image);
}

RasterImage pixelsOf(const Canvas& canvas) {
    std::vector<std::uint8_t> rgba;
    rgba.reserve(std::size_t(canvas.pixelWidth()) * std::size_t(canvas.pixelHeight()) * 4);
    for (int y = 0; y < canvas.pixelHeight(); ++y) {
        for (int x = 0; x < canvas.pixelWidth(); ++x) {
            const Pixel p = canvas.pixelAt(x, y);
            rgba.insert(rgba.end(), {p.r, p.g, p.b, p.a});
        }
    }
    return RasterImage(canvas.pixelWidth(), canvas.pixelHeight(), std::move(rgba));
}

// A paragraph of small text at `origin` (in points, at scale 2) on a light background.
RasterImage paragraph(Point origin, const std::string& text, Color color = Color::black) {
    PangoTextMeasurer measurer;
    TextOptions options;
    options.width = 300;
    const TextLayout layout = measurer.layout(AttributedText(text, TextStyle{Font::system(13), color}), options);
    Canvas canvas(700, 300, 2);
    canvas.clear(Color::white);
    canvas.drawText(layout, origin);
    return pixelsOf(canvas);
}

testing::AssertionResult matches(const RasterImage& actual, const RasterImage& reference) {
    const auto result = testsupport::detail::compare(actual, reference);
    auto verdict = result.matches(std::size_t(actual.width()) * std::size_t(actual.height()))
                       ? testing::AssertionSuccess()
                       : testing::AssertionFailure();
    return verdict << result.differing << " pixels differ, " << result.densest << " in the densest square; the square at ("
                   << result.shiftedX << ", " << result.shiftedY << ") differs by " << result.meanShift
                   << " on average";
}

const std::string words =
    "Groceries 1,204.50 · Rent 2,400.00 · Transport 310.25 · Eating out 486.10 · Subscriptions 64.97 · "
    "Health 120.00 · Gifts 75.00 · Travel 1,020.40 · Utilities 233.18 · Savings plan 500.00";

}  // namespace

// The loading and failed looks (drawn at a fraction of their opacity) before and after they were made to reach under
// the home indicator: a change of up to 18 levels over thousands of pixels, none of them beyond the per-pixel
// tolerance.
TEST(ReferenceComparison, FailsAFaintChangeOverAnArea) {
    for (const char* name :
         {"savings_overview_loading_dark", "category_trend_loading", "category_trend_failed_load", "expense_loading"}) {
        SCOPED_TRACE(name);
        const RasterImage before = readPicture(std::string(name) + "_before");
        const RasterImage after = readPicture(std::string(name) + "_after");
        EXPECT_TRUE(matches(after, after));
        EXPECT_FALSE(matches(after, before));
        EXPECT_FALSE(matches(before, after));
    }
}

// The same picture of text drawn a fraction of a pixel aside, resampled: every edge of every glyph anti-aliased a
// little differently, each pixel within the per-pixel tolerance (what a change of rounding in a layout or of the
// rasteriser's anti-aliasing gives), thousands of pixels over the whole text.
TEST(ReferenceComparison, ForgivesTheAntiAliasingOfATextMovedWithinAPixel) {
    const RasterImage reference = paragraph({10, 10}, words);
    const auto movedBy = [&](double dx, double dy) {
        Canvas canvas(reference.width(), reference.height(), 1);
        canvas.clear(Color::white);
        canvas.drawImage(reference, Rect{{dx, dy}, {double(reference.width()), double(reference.height())}});
        return pixelsOf(canvas);
    };
    for (const Point moved : {Point{0.0625, 0}, Point{0, 0.0625}, Point{0.05, 0.05}, Point{-0.09, 0.03}}) {
        SCOPED_TRACE(testing::Message() << "moved by " << moved.x << ", " << moved.y << " pixels");
        const RasterImage picture = movedBy(moved.x, moved.y);
        EXPECT_GT(testsupport::detail::compare(picture, reference).largestDifference, 8);
        EXPECT_TRUE(matches(picture, reference));
    }
}

// What the comparison is there to catch: a changed word, a text moved by whole pixels, a faint recolouring.
TEST(ReferenceComparison, FailsAChangedWordAMovedTextAndAFaintRecolouring) {
    const RasterImage reference = paragraph({10, 10}, words);
    std::string changed = words;
    changed.replace(changed.find("Rent"), 4, "Lent");
    EXPECT_FALSE(matches(paragraph({10, 10}, changed), reference));
    EXPECT_FALSE(matches(paragraph({11, 10}, words), reference));
    EXPECT_FALSE(matches(paragraph({10, 10}, words, Color::grayLevel(0.06)), reference));
}
