/*
 * Lays out attributed text with made-up metrics: every grapheme is half its font size wide, so
 * results need no fonts. Runs are split into paragraphs of glyphs, each paragraph is wrapped
 * greedily at spaces, and lines past the line limit fold into the last shown line, which is cut
 * down with an ellipsis. The lines are then stacked top to bottom, sized by their largest glyph
 * and aligned within the widest line. The storage keeps one colour and size per line and paints a
 * bar for each. The measurer repeats all of this at each scale that shrinkToFit tries.
 */
#include "platform/ui/graphics/FixedWidthTextMeasurer.hpp"

#include <algorithm>

#include "platform/ui/graphics/detail/TextSupport.hpp"

namespace platform {
namespace {

constexpr double kAdvance = 0.5;     // grapheme width per point of font size
constexpr double kLineHeight = 1.2;  // line height per point of the largest size on the line
constexpr double kAscent = 0.9;      // baseline below the line's top, per point of that size
// The ellipsis is one glyph, so it is exactly as wide as any other grapheme of the same size.
constexpr const char* kEllipsis = "\u2026";
// Widths are sums of fractions: a width measured once and proposed again must fit despite rounding.
constexpr double kSlack = 1e-9;

// One grapheme with the style it is drawn in; `space` marks a break opportunity and is true for
// both spaces and tabs.
struct Glyph {
    std::string text;
    double size;  // font size after scaling
    Color color;
    bool space;
    double width() const { return kAdvance * size; }
};

using Glyphs = std::vector<Glyph>;

// Sums the half-open range [begin, end); with begin == end the sum is 0.
double widthOf(const Glyphs& glyphs, std::size_t begin, std::size_t end) {
    double w = 0;
    for (std::size_t i = begin; i < end; ++i) w += glyphs[i].width();
    return w;
}

// Width without trailing spaces: a space at the end of a wrapped line hangs outside it.
double visibleWidth(const Glyphs& line) {
    std::size_t end = line.size();
    while (end > 0 && line[end - 1].space) --end;
    return widthOf(line, 0, end);
}

// Takes the glyphs by value and returns the trimmed copy, so the caller's vector is left
// unchanged.
Glyphs trimmed(Glyphs g, bool leading, bool trailing) {
    while (trailing && !g.empty() && g.back().space) g.pop_back();
    while (leading && !g.empty() && g.front().space) g.erase(g.begin());
    return g;
}

// Graphemes by paragraph; a paragraph break keeps the size of its own run, which sets an empty line's height.
struct Paragraph {
    Glyphs glyphs;
    double breakSize;
};

// Always returns at least one paragraph, even for no runs; each line-break grapheme opens a new
// paragraph, so text ending in "\n" ends with an empty paragraph that becomes an empty line.
std::vector<Paragraph> paragraphsOf(const AttributedText& text, double scale) {
    std::vector<Paragraph> paragraphs{{{}, 0}};
    for (const auto& run : text.runs) {
        double size = run.style.font.size * scale;
        // An empty paragraph takes the size of the run reached while it is still empty, so a blank
        // line keeps the height of the text around it rather than 0.
        if (paragraphs.back().glyphs.empty()) paragraphs.back().breakSize = size;
        auto bounds = text_support::graphemeBoundaries(run.text);
        for (std::size_t i = 0; i + 1 < bounds.size(); ++i) {
            std::string g = run.text.substr(bounds[i], bounds[i + 1] - bounds[i]);
            // Line breaks are separators and never become glyphs, so they take no width.
            if (g == "\n" || g == "\r\n" || g == "\r") {
                paragraphs.push_back({{}, size});
                continue;
            }
            // A tab is as wide as any other grapheme; only the space flag sets it apart.
            paragraphs.back().glyphs.push_back({g, size, run.style.color, g == " " || g == "\t"});
        }
    }
    return paragraphs;
}

// Greedy wrapping at spaces; a word wider than the line is broken between graphemes.
std::vector<Glyphs> wrap(const Glyphs& paragraph, std::optional<double> width) {
    // The result always holds at least one line, so an empty paragraph still gives one empty line.
    std::vector<Glyphs> lines{{}};
    if (!width) {
        lines.back() = paragraph;
        return lines;
    }
    std::size_t i = 0;
    while (i < paragraph.size()) {
        // The next word with the spaces that follow it.
        std::size_t wordEnd = i;
        while (wordEnd < paragraph.size() && !paragraph[wordEnd].space) ++wordEnd;
        std::size_t tokenEnd = wordEnd;
        while (tokenEnd < paragraph.size() && paragraph[tokenEnd].space) ++tokenEnd;
        double wordWidth = widthOf(paragraph, i, wordEnd);
        Glyphs& line = lines.back();
        double lineWidth = widthOf(line, 0, line.size());
        // lineWidth includes the spaces already hanging at the end of the line, but the final
        // check ignores them. With width 10 and glyphs 2 wide, "ab cd ef" becomes "ab cd "
        // (visible width 10) and then "ef": for "ef", 12 + 4 > 10.
        if (!line.empty() && lineWidth + wordWidth > *width + kSlack) {
            lines.emplace_back();
            continue;
        }
        // Only a word that starts a line is broken, so a word is never split when moving it to a
        // new line would help. With width 5 and glyphs 2 wide, "abcdefg" gives "ab", "cd", "ef"
        // and then "g", which is placed along with the spaces that follow it.
        if (line.empty() && wordWidth > *width + kSlack) {
            // Break the word: as many graphemes as fit (at least one) per line.
            double used = 0;
            std::size_t k = i;
            while (k < wordEnd && (k == i || used + paragraph[k].width() <= *width + kSlack)) used += paragraph[k++].width();
            line.insert(line.end(), paragraph.begin() + static_cast<std::ptrdiff_t>(i),
                        paragraph.begin() + static_cast<std::ptrdiff_t>(k));
            i = k;
            if (i < wordEnd) lines.emplace_back();
            continue;
        }
        // The word and its trailing spaces go on together; spaces never start a wrapped line
        // unless the paragraph itself starts with them.
        line.insert(line.end(), paragraph.begin() + static_cast<std::ptrdiff_t>(i),
                    paragraph.begin() + static_cast<std::ptrdiff_t>(tokenEnd));
        i = tokenEnd;
    }
    return lines;
}

// Fits `rest` into `width` with an ellipsis standing for what is left out.
Glyphs truncate(const Glyphs& rest, double width, TruncationMode mode) {
    // The ellipsis borrows the size and colour of the last glyph; with nothing left it has size 0
    // and so width 0.
    Glyph ellipsis = rest.empty() ? Glyph{kEllipsis, 0, Color::black, false} : rest.back();
    ellipsis.text = kEllipsis;
    ellipsis.space = false;
    // A width narrower than the ellipsis makes room negative, so nothing is kept and the result is
    // the ellipsis alone.
    double room = width - ellipsis.width();
    std::size_t head = 0, tail = 0;  // graphemes kept from the start and from the end
    double used = 0;
    auto takeHead = [&] {
        // head + tail never passes rest.size(), so the two ends never take the same grapheme
        // twice.
        if (head + tail >= rest.size() || used + rest[head].width() > room + kSlack) return false;
        used += rest[head++].width();
        return true;
    };
    auto takeTail = [&] {
        if (head + tail >= rest.size() || used + rest[rest.size() - 1 - tail].width() > room + kSlack) return false;
        used += rest[rest.size() - 1 - tail].width();
        ++tail;
        return true;
    };
    switch (mode) {
        case TruncationMode::tail: while (takeHead()) {} break;
        case TruncationMode::head: while (takeTail()) {} break;
        case TruncationMode::middle:
            // The && stops as soon as the head cannot take a grapheme, so the tail is not tried
            // again after that; the head is always tried first, so it gets the extra grapheme when
            // the count is odd.
            for (bool more = true; more;) more = takeHead() && takeTail();
            break;
    }
    // Spaces next to the ellipsis are dropped from both sides so that it sits against the words.
    Glyphs out = trimmed(Glyphs(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(head)), false, true);
    out.push_back(ellipsis);
    Glyphs end = trimmed(Glyphs(rest.end() - static_cast<std::ptrdiff_t>(tail), rest.end()), true, false);
    out.insert(out.end(), end.begin(), end.end());
    return out;
}

// lineColors and lineSizes run parallel to lines: entry i belongs to line i.
struct FixedWidthStorage final : TextLayout::Storage {
    std::vector<Color> lineColors;
    std::vector<double> lineSizes;

    // Font-free stand-in for glyphs: one bar per line from the ascender to the baseline.
    void draw(cairo_t* cr) const override {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const TextLine& line = lines[i];
            const Color& c = lineColors[i];
            cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
            // The bar is 0.7 × the size high and ends on the baseline, so it sits inside the
            // line's box whose baseline is 0.9 × the size below the top.
            double ascent = 0.7 * lineSizes[i];
            cairo_rectangle(cr, line.frame.minX(), line.baseline - ascent, line.frame.width(), ascent);
            cairo_fill(cr);
        }
    }
};

std::shared_ptr<TextLayout::Storage> layoutAtScale(const AttributedText& text, const TextOptions& options,
                                                   double scale) {
    auto storage = std::make_shared<FixedWidthStorage>();
    storage->scale = scale;
    storage->writingDirection = text_support::writingDirection(text.plainText(), options.direction);
    // Empty text returns with no lines and a default size; past this point there is always at
    // least one line.
    if (text.isEmpty()) return storage;

    // emptySize is the paragraph's break size, used only when the line has no glyphs.
    struct Line {
        Glyphs glyphs;
        double emptySize;
    };
    std::vector<Line> lines;
    for (const auto& paragraph : paragraphsOf(text, scale))
        for (auto& glyphs : wrap(paragraph.glyphs, options.width)) lines.push_back({std::move(glyphs), paragraph.breakSize});

    // A lineLimit of 0 or less means no limit.
    if (options.lineLimit > 0 && lines.size() > static_cast<std::size_t>(options.lineLimit)) {
        std::size_t last = static_cast<std::size_t>(options.lineLimit) - 1;
        // Without a set width, the last shown line's own visible width is the room, so the
        // truncated line is no wider than it was.
        double room = options.width ? *options.width : visibleWidth(lines[last].glyphs);
        Glyphs rest;
        for (std::size_t i = last; i < lines.size(); ++i) {
            // Lines that were wrapped at a word break join with a space in that glyph's size and
            // default colour; a line that already ends with a space needs no extra one.
            if (i > last && !rest.empty() && !rest.back().space) rest.push_back({" ", rest.back().size, {}, true});
            rest.insert(rest.end(), lines[i].glyphs.begin(), lines[i].glyphs.end());
        }
        lines.resize(last + 1);
        // Every line from the last shown one on is folded into it, so the layout keeps exactly
        // lineLimit lines.
        lines[last].glyphs = truncate(trimmed(rest, true, true), room, options.truncation);
        storage->truncated = true;
    }

    double blockWidth = 0;
    // Trailing spaces do not count towards the block width, so hanging spaces never widen the
    // layout.
    for (const auto& line : lines) blockWidth = std::max(blockWidth, visibleWidth(line.glyphs));
    double y = 0;
    for (const auto& line : lines) {
        // A line's height comes from its largest glyph. With size 10, the line is 12 high and its
        // baseline is 9 below its top.
        double size = line.emptySize;
        if (!line.glyphs.empty()) {
            size = 0;
            for (const auto& g : line.glyphs) size = std::max(size, g.size);
        }
        double width = visibleWidth(line.glyphs);
        TextLine out;
        // Each line's x depends on its alignment within the widest line, so a line that is as wide
        // as the block sits at the same x whatever the alignment.
        out.frame = {text_support::alignedLineX(width, blockWidth, options.alignment, options.direction), y, width,
                     kLineHeight * size};
        out.baseline = y + kAscent * size;
        for (const auto& g : trimmed(line.glyphs, false, true)) out.text += g.text;
        storage->lines.push_back(out);
        // An empty line gets a clear colour, so its bar is not seen.
        storage->lineColors.push_back(line.glyphs.empty() ? Color::clear : line.glyphs.front().color);
        storage->lineSizes.push_back(size);
        y += out.frame.height();
    }
    storage->size = {blockWidth, y};
    // front() and back() are valid because a non-empty text always leaves at least one line.
    storage->firstBaseline = storage->lines.front().baseline;
    storage->lastBaseline = storage->lines.back().baseline;
    return storage;
}

}  // namespace

// The layout at each scale is built by the lambda; shrinkToFit decides which scales to try,
// starting from minimumScaleFactor.
TextLayout FixedWidthTextMeasurer::layout(const AttributedText& text, const TextOptions& options) {
    return TextLayout(text_support::shrinkToFit(options.minimumScaleFactor,
                                                [&](double scale) { return layoutAtScale(text, options, scale); }));
}

}  // namespace platform
