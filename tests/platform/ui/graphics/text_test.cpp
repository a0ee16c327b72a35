/*
 * Exercises three measurers behind the TextMeasurer interface: a fixed-width one with exact,
 * predictable metrics, a Pango-backed one, and a caching wrapper. Each test builds AttributedText
 * with a style from sized(), passes TextOptions from wrapping() or set by hand, and reads back the
 * TextLayout's lines, size, truncation flag, applied scale and writing direction. Fixed-width
 * cases compare exact numbers. Pango cases only check bounds, line counts and direction, since
 * real font metrics are not fixed. Caching cases count how often a wrapped measurer is reached.
 */
#include <gtest/gtest.h>

#include "platform/ui/graphics/CachingTextMeasurer.hpp"
#include "platform/ui/graphics/FixedWidthTextMeasurer.hpp"
#include "platform/ui/graphics/PangoTextMeasurer.hpp"

using namespace platform;

namespace {

// A style made only from the system font at the given size, so the cases differ from each other
// only in size.
TextStyle sized(double size) { return TextStyle{Font::system(size)}; }

// Collects each line's text in order, so a whole layout can be checked against an expected vector
// with one EXPECT_EQ.
std::vector<std::string> lineTexts(const TextLayout& layout) {
    std::vector<std::string> out;
    for (const auto& line : layout.lines()) out.push_back(line.text);
    return out;
}

// A lineLimit of 0 behaves as no limit here: "fits the width" uses wrapping(100) and gets one
// untruncated line.
TextOptions wrapping(double width, int lineLimit = 0, TruncationMode mode = TruncationMode::tail) {
    TextOptions o;
    o.width = width;
    o.lineLimit = lineLimit;
    o.truncation = mode;
    return o;
}

}  // namespace

// At size 10 every grapheme is 5 wide and every line 12 high.
TEST(FixedWidthTextMeasurer, WrapsAndTruncatesDeterministically) {
    struct Case {
        const char* name;
        std::string text;
        TextOptions options;
        std::vector<std::string> lines;
        Size size;
        bool truncated;
    };
    // Worked numbers: "breaks a long word" fits 4 graphemes in 20, so 10 letters give lines of 4,
    // 4 and 2, 3 × 12 = 36 high. "tail" fits 8 graphemes in 40, the ellipsis counting as one.
    // "graphemes, not bytes" is e plus a combining accent, t, and é: 3 graphemes, 15 wide. In
    // "limit without width" the dropped second line puts the ellipsis in place of the first line's
    // last grapheme, keeping its width of 25.
    const Case cases[] = {
        {"one line", "Hello", {}, {"Hello"}, {25, 12}, false},
        {"fits the width", "Hello world", wrapping(100), {"Hello world"}, {55, 12}, false},
        {"wraps at the space", "Hello world", wrapping(40), {"Hello", "world"}, {25, 24}, false},
        {"breaks a long word", "abcdefghij", wrapping(20), {"abcd", "efgh", "ij"}, {20, 36}, false},
        {"keeps empty paragraphs", "a\n\nb", {}, {"a", "", "b"}, {5, 36}, false},
        {"graphemes, not bytes", "e\u0301t\u00e9", {}, {"e\u0301t\u00e9"}, {15, 12}, false},
        {"tail", "Hello world", wrapping(40, 1), {"Hello w\u2026"}, {40, 12}, true},
        {"head", "Hello world", wrapping(40, 1, TruncationMode::head), {"\u2026o world"}, {40, 12}, true},
        {"middle", "Hello world", wrapping(40, 1, TruncationMode::middle), {"Hell\u2026rld"}, {40, 12}, true},
        {"line limit", "one two three", wrapping(30, 2), {"one", "two t\u2026"}, {30, 24}, true},
        {"limit not reached", "one two", wrapping(30, 2), {"one", "two"}, {15, 24}, false},
        {"limit without width", "first\nsecond", TextOptions{std::nullopt, 1}, {"firs\u2026"}, {25, 12}, true},
        {"empty", "", {}, {}, {0, 0}, false},
    };
    FixedWidthTextMeasurer measurer;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextLayout layout = measurer.layout(AttributedText(c.text, sized(10)), c.options);
        EXPECT_EQ(lineTexts(layout), c.lines);
        EXPECT_EQ(layout.size(), c.size);
        EXPECT_EQ(layout.isTruncated(), c.truncated);
    }
}

TEST(FixedWidthTextMeasurer, AlignsLinesByLayoutDirection) {
    struct Case {
        TextAlignment alignment;
        LayoutDirection direction;
        // The block is as wide as its longest line (25). Centre puts "abc" at (25 − 15) / 2 = 5,
        // and trailing puts it at 10. In right-to-left, leading means the right edge, so leading
        // gives 10 and trailing gives 0.
        double shortLineX;  // "abc" (15) under "Hello" (25)
    };
    const Case cases[] = {
        {TextAlignment::leading, LayoutDirection::leftToRight, 0},
        {TextAlignment::center, LayoutDirection::leftToRight, 5},
        {TextAlignment::trailing, LayoutDirection::leftToRight, 10},
        {TextAlignment::leading, LayoutDirection::rightToLeft, 10},
        {TextAlignment::trailing, LayoutDirection::rightToLeft, 0},
    };
    FixedWidthTextMeasurer measurer;
    for (const auto& c : cases) {
        TextOptions o;
        o.alignment = c.alignment;
        o.direction = c.direction;
        TextLayout layout = measurer.layout(AttributedText("Hello\nabc", sized(10)), o);
        ASSERT_EQ(layout.lineCount(), 2);
        EXPECT_EQ(layout.lines()[1].frame.minX(), c.shortLineX);
    }
}

TEST(FixedWidthTextMeasurer, MixedSizesAndBaselines) {
    AttributedText text("ab", sized(10));
    text.append("cd", sized(20));
    TextLayout layout = FixedWidthTextMeasurer().layout(text, {});
    // "ab" at size 10 is 10 wide and "cd" at size 20 is 20 wide. The line is as tall as its larger
    // run, 24.
    EXPECT_EQ(layout.size(), (Size{30, 24}));
    EXPECT_DOUBLE_EQ(layout.firstBaseline(), 18);
}

TEST(FixedWidthTextMeasurer, ShrinksBeforeTruncating) {
    FixedWidthTextMeasurer measurer;
    TextOptions o = wrapping(44, 1);  // "Hello world" is 55 wide: it fits at 0.8
    o.minimumScaleFactor = 0.5;
    TextLayout shrunk = measurer.layout(AttributedText("Hello world", sized(10)), o);
    EXPECT_FALSE(shrunk.isTruncated());
    EXPECT_NEAR(shrunk.appliedScale(), 0.8, 0.01);
    EXPECT_LE(shrunk.size().width, 44);

    // At 0.9, "Hello world" would still be 49.5 wide, more than 44. The measurer stops at the
    // minimum scale and truncates instead of shrinking further.
    o.minimumScaleFactor = 0.9;
    TextLayout truncated = measurer.layout(AttributedText("Hello world", sized(10)), o);
    EXPECT_TRUE(truncated.isTruncated());
    EXPECT_DOUBLE_EQ(truncated.appliedScale(), 0.9);
}

TEST(FixedWidthTextMeasurer, WritingDirectionComesFromTheFirstStrongCharacter) {
    struct Case {
        std::string text;
        LayoutDirection layoutDirection;
        LayoutDirection expected;
    };
    // Digits carry no strong direction. "123" alone falls back to the layout direction, while "123
    // " followed by Arabic takes its direction from the Arabic letters after the digits.
    const Case cases[] = {
        {"Hello", LayoutDirection::rightToLeft, LayoutDirection::leftToRight},
        {"\u0645\u0631\u062d\u0628\u0627", LayoutDirection::leftToRight, LayoutDirection::rightToLeft},
        {"123 \u0645\u0631\u062d\u0628\u0627", LayoutDirection::leftToRight, LayoutDirection::rightToLeft},
        {"123", LayoutDirection::rightToLeft, LayoutDirection::rightToLeft},
    };
    for (const auto& c : cases) {
        TextOptions o;
        o.direction = c.layoutDirection;
        EXPECT_EQ(FixedWidthTextMeasurer().layout(AttributedText(c.text, sized(10)), o).writingDirection(), c.expected)
            << c.text;
    }
}

class PangoMeasuring : public testing::Test {
protected:
    PangoTextMeasurer measurer;
    // Defaults to size 17. Callers pass only the text and, when needed, options.
    TextLayout measure(const std::string& text, const TextOptions& options = {}, double size = 17) {
        return measurer.layout(AttributedText(text, sized(size)), options);
    }
};

TEST_F(PangoMeasuring, LatinAndArabicHaveSizeAndDirection) {
    struct Case {
        const char* name;
        std::string text;
        LayoutDirection direction;
    };
    const Case cases[] = {
        {"latin", "Hello, world", LayoutDirection::leftToRight},
        {"arabic", "\u0645\u0631\u062d\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645",
         LayoutDirection::rightToLeft},
        {"mixed, arabic first", "\u0627\u0644\u0645\u0628\u0644\u063a 250 AED", LayoutDirection::rightToLeft},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextLayout layout = measure(c.text);
        EXPECT_GT(layout.size().width, 0);
        EXPECT_GT(layout.size().height, 0);
        EXPECT_EQ(layout.lineCount(), 1);
        EXPECT_EQ(layout.writingDirection(), c.direction);
        EXPECT_GT(layout.firstBaseline(), 0);
        EXPECT_LT(layout.firstBaseline(), layout.size().height);
    }
}

TEST_F(PangoMeasuring, WrapsWithinTheWidthAndHonoursLineLimits) {
    const std::string text = "The quick brown fox jumps over the lazy dog again and again";
    TextLayout wrapped = measure(text, wrapping(120));
    EXPECT_GT(wrapped.lineCount(), 2);
    // The half-point allowance absorbs rounding in Pango's line widths.
    for (const auto& line : wrapped.lines()) EXPECT_LE(line.frame.width(), 120.5);
    EXPECT_FALSE(wrapped.isTruncated());

    TextLayout limited = measure(text, wrapping(120, 2));
    EXPECT_EQ(limited.lineCount(), 2);
    EXPECT_TRUE(limited.isTruncated());
    EXPECT_LT(limited.size().height, wrapped.size().height);

    // The limit counts lines of the whole text, not of each paragraph.
    TextLayout paragraphs = measure("one\ntwo\nthree\nfour", TextOptions{std::nullopt, 2});
    EXPECT_EQ(paragraphs.lineCount(), 2);
    EXPECT_TRUE(paragraphs.isTruncated());
}

TEST_F(PangoMeasuring, ShrinksToFitBeforeTruncating) {
    TextLayout natural = measure("Monthly spending");
    // Eighty percent of the natural width forces either a shrink or truncation. A minimum scale of
    // 0.5 leaves room to shrink.
    TextOptions o = wrapping(natural.size().width * 0.8, 1);
    o.minimumScaleFactor = 0.5;
    TextLayout shrunk = measure("Monthly spending", o);
    EXPECT_FALSE(shrunk.isTruncated());
    EXPECT_LT(shrunk.appliedScale(), 1);
    EXPECT_GT(shrunk.appliedScale(), 0.5);
    EXPECT_LE(shrunk.size().width, *o.width + 0.5);
}

TEST_F(PangoMeasuring, AlignmentPlacesShortLinesInsideTheBlock) {
    TextOptions o;
    o.alignment = TextAlignment::trailing;
    TextLayout layout = measure("a\nmuch longer line", o);
    ASSERT_EQ(layout.lineCount(), 2);
    // With trailing alignment in left-to-right text, the short line's right edge sits at the
    // block's width, and the long line fills the block from 0.
    EXPECT_NEAR(layout.lines()[0].frame.maxX(), layout.size().width, 0.5);
    EXPECT_NEAR(layout.lines()[1].frame.minX(), 0, 0.5);
    // Empty text gives a zero size, as with the fixed-width measurer.
    EXPECT_EQ(measure("").size(), (Size{0, 0}));
}

TEST_F(PangoMeasuring, ItsOwnWidthProposedBackKeepsTheLines) {
    for (const std::string text : {"Monthly spending", "\u0645\u0631\u062d\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645",
                                   "Total 1,250.75 AED"}) {
        SCOPED_TRACE(text);
        TextLayout natural = measure(text);
        // Feeding back the measured width, and one smaller by a relative 1e-12, must not make
        // rounding wrap the text onto a second line.
        for (double width : {natural.size().width, natural.size().width * (1 - 1e-12)}) {
            TextLayout again = measure(text, wrapping(width));
            EXPECT_EQ(again.lineCount(), 1);
            EXPECT_NEAR(again.size().width, natural.size().width, 1e-6);
        }
    }
}

TEST_F(PangoMeasuring, BrokenUtf8IsShownAsReplacementCharacters) {
    // The literal is split so that "cd" is not read as more hex digits of the \xff escape.
    AttributedText text("ab\xff" "cd", sized(17));
    text.append("\xe2\x82", sized(12));  // a cut-off sequence at the end of a run
    text.append("ef", sized(12));
    TextLayout layout = measurer.layout(text, {});
    EXPECT_EQ(layout.lineCount(), 1);
    // The two bytes of the cut-off sequence give two replacement characters. They are not joined
    // with the following "ef" run.
    EXPECT_EQ(layout.lines()[0].text, "ab\uFFFDcd\uFFFD\uFFFDef");  // one per broken byte
}

// Counts the layouts it is asked for.
class CountingMeasurer : public TextMeasurer {
public:
    // Incremented on every request that reaches this measurer. Tests compare it before and after a
    // call to tell a cache hit from a miss.
    int calls = 0;
    TextLayout layout(const AttributedText& text, const TextOptions& options) override {
        ++calls;
        // A fresh fixed-width measurer each time keeps results deterministic and independent of
        // the call count.
        return FixedWidthTextMeasurer().layout(text, options);
    }
};

TEST(CachingTextMeasurer, ShapesUnchangedTextOnce) {
    auto inner = std::make_shared<CountingMeasurer>();
    // Room for 8 layouts, more than this test stores.
    CachingTextMeasurer cache(inner, 8);
    AttributedText text("Balance", sized(12));
    TextLayout first = cache.layout(text, wrapping(100));
    TextLayout again = cache.layout(text, wrapping(100));
    EXPECT_EQ(inner->calls, 1);
    // Equal storage shows the second result shares the first layout's storage rather than being
    // laid out again.
    EXPECT_EQ(first.storage(), again.storage());
    EXPECT_EQ(cache.hits(), 1u);

    struct Change {
        const char* name;
        AttributedText text;
        TextOptions options;
    };
    AttributedText recoloured("Balance", TextStyle{Font::system(12), Color::red});
    // Each entry changes exactly one part of the request. Every one must miss the cache, colour
    // included, so the cache key covers colour as well as text, font, width and line limit.
    const Change changes[] = {
        {"width", text, wrapping(90)},
        {"line limit", text, wrapping(100, 1)},
        {"content", AttributedText("Balances", sized(12)), wrapping(100)},
        {"font", AttributedText("Balance", sized(13)), wrapping(100)},
        {"colour", recoloured, wrapping(100)},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        int before = inner->calls;
        cache.layout(c.text, c.options);
        EXPECT_EQ(inner->calls, before + 1);
    }
}

TEST(CachingTextMeasurer, EvictsTheLeastRecentlyUsed) {
    auto inner = std::make_shared<CountingMeasurer>();
    // Capacity 2, so a third distinct text evicts one entry.
    CachingTextMeasurer cache(inner, 2);
    auto use = [&](const char* s) { cache.layout(AttributedText(s, sized(10)), {}); };
    use("a");
    use("b");
    use("a");  // a is now the most recent
    use("c");  // evicts b
    EXPECT_EQ(cache.size(), 2u);
    int before = inner->calls;
    // "a" was used after "b", so it survived the eviction and hits.
    use("a");
    EXPECT_EQ(inner->calls, before);
    // "b" was evicted when "c" arrived, so it reaches the inner measurer again.
    use("b");
    EXPECT_EQ(inner->calls, before + 1);
}
