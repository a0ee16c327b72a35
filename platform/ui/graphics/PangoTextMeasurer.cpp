/*
 * Lays out attributed text with Pango over cairo. One Context per measurer owns a private font map
 * and unhinted font options. Each layout call first turns the runs into valid UTF-8 and resolves
 * the writing direction. A lambda then builds a PangoLayout at a given scale: it applies per-run
 * attributes by byte range, sets wrapping and alignment, and joins the overflowing paragraphs
 * under a height cap so that Pango draws the ellipsis. The extents are shifted so the logical box
 * starts at the origin, and the lines are copied out. The resulting PangoStorage owns the layout,
 * draws it and answers character positions.
 */
#include "platform/ui/graphics/PangoTextMeasurer.hpp"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/ui/graphics/FontCatalog.hpp"
#include "platform/ui/graphics/detail/TextSupport.hpp"

namespace platform {

struct PangoTextMeasurer::Context {
    PangoFontMap* fontMap = nullptr;
    cairo_font_options_t* fontOptions = nullptr;

    // The font configuration is loaded before the font map is created, as anything that first asks
    // fontconfig must do.
    Context() {
        loadFontConfiguration();
        // A font map of our own: the default one is shared per thread with whoever else uses pango.
        fontMap = pango_cairo_font_map_new();
        fontOptions = cairo_font_options_create();
        // Unhinted metrics make a layout measure the same at every scale factor it is drawn at.
        cairo_font_options_set_hint_metrics(fontOptions, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(fontOptions, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_antialias(fontOptions, CAIRO_ANTIALIAS_GRAY);
    }
    ~Context() {
        cairo_font_options_destroy(fontOptions);
        g_object_unref(fontMap);
    }
};

namespace {

// Pango units per point; every value read from Pango is divided by this, and every value sent to
// it is multiplied by it.
constexpr double kPango = PANGO_SCALE;

// Returns a comma-separated list, and Pango tries each family in turn. A custom family is returned
// as a pointer into `font`, so the caller must use it while `font` still lives, as describe does.
// Rounded text uses the standard list.
const char* familyFor(const Font& font) {
    if (!font.family.empty()) return font.family.c_str();
    switch (font.design) {
        case FontDesign::monospaced: return "DejaVu Sans Mono";
        case FontDesign::serif: return "Noto Serif, DejaVu Serif";
        case FontDesign::standard:
        case FontDesign::rounded: break;
    }
    return "Noto Sans, Noto Sans Arabic, DejaVu Sans";
}

// The final return is reached only for values outside the enumeration.
PangoWeight pangoWeight(FontWeight w) {
    switch (w) {
        case FontWeight::ultraLight: return PANGO_WEIGHT_THIN;
        case FontWeight::thin: return PANGO_WEIGHT_ULTRALIGHT;
        case FontWeight::light: return PANGO_WEIGHT_LIGHT;
        case FontWeight::regular: return PANGO_WEIGHT_NORMAL;
        case FontWeight::medium: return PANGO_WEIGHT_MEDIUM;
        case FontWeight::semibold: return PANGO_WEIGHT_SEMIBOLD;
        case FontWeight::bold: return PANGO_WEIGHT_BOLD;
        case FontWeight::heavy: return PANGO_WEIGHT_ULTRABOLD;
        case FontWeight::black: return PANGO_WEIGHT_HEAVY;
    }
    return PANGO_WEIGHT_NORMAL;
}

// The size is absolute and already scaled, and never below 0.01 so that a zero or negative size
// still yields a font. Example: 17 at scale 0.5 is 8.5 × 1024 = 8704 units.
PangoFontDescription* describe(const Font& font, double scale) {
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, familyFor(font));
    pango_font_description_set_absolute_size(d, std::max(font.size * scale, 0.01) * kPango);
    pango_font_description_set_weight(d, pangoWeight(font.weight));
    pango_font_description_set_style(d, font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return d;
}

// Clamps to 0...1 and rounds to 16 bits: 0.5 × 65535 = 32767.5 rounds to 32768.
guint16 channel16(double v) { return static_cast<guint16>(std::lround(std::clamp(v, 0.0, 1.0) * 65535)); }

// Ranges are byte offsets, [begin, end); the list takes over the attribute.
void insert(PangoAttrList* list, PangoAttribute* attr, std::size_t begin, std::size_t end) {
    attr->start_index = static_cast<guint>(begin);
    attr->end_index = static_cast<guint>(end);
    pango_attr_list_insert(list, attr);
}

// Offsets add up run by run in order, so each run covers the bytes it adds to the text. An empty
// run adds no attributes and does not move the offset.
PangoAttrList* attributesFor(const AttributedText& text, double scale) {
    PangoAttrList* list = pango_attr_list_new();
    std::size_t begin = 0;
    for (const auto& run : text.runs) {
        std::size_t end = begin + run.text.size();
        if (end == begin) continue;
        const TextStyle& style = run.style;
        PangoFontDescription* d = describe(style.font, scale);
        insert(list, pango_attr_font_desc_new(d), begin, end);
        // The attribute keeps its own copy of the description, so this one is freed straight away.
        pango_font_description_free(d);
        insert(list, pango_attr_foreground_new(channel16(style.color.r), channel16(style.color.g),
                                               channel16(style.color.b)),
               begin, end);
        // Pango reads an alpha of 0 as "unset"; the smallest real alpha draws nothing visible either.
        insert(list, pango_attr_foreground_alpha_new(std::max<guint16>(channel16(style.color.a), 1)), begin, end);
        if (style.underline) insert(list, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), begin, end);
        if (style.font.monospacedDigits) insert(list, pango_attr_font_features_new("tnum"), begin, end);
        begin = end;
    }
    return list;
}

// Leading and trailing follow the requested direction in the options: a right-to-left request
// swaps left and right, and centre is the same either way.
PangoAlignment pangoAlignment(TextAlignment alignment, LayoutDirection direction) {
    bool rtl = direction == LayoutDirection::rightToLeft;
    switch (alignment) {
        case TextAlignment::center: return PANGO_ALIGN_CENTER;
        case TextAlignment::leading: return rtl ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_LEFT;
        case TextAlignment::trailing: return rtl ? PANGO_ALIGN_LEFT : PANGO_ALIGN_RIGHT;
    }
    return PANGO_ALIGN_LEFT;
}

PangoEllipsizeMode pangoEllipsize(TruncationMode mode) {
    switch (mode) {
        case TruncationMode::head: return PANGO_ELLIPSIZE_START;
        case TruncationMode::middle: return PANGO_ELLIPSIZE_MIDDLE;
        case TruncationMode::tail: return PANGO_ELLIPSIZE_END;
    }
    return PANGO_ELLIPSIZE_END;
}

// Bottom of line `index` (0-based) in pango units from the layout's top.
int lineBottom(PangoLayout* layout, int index) {
    PangoLayoutIter* it = pango_layout_get_iter(layout);
    for (int i = 0; i < index && pango_layout_iter_next_line(it);) ++i;
    PangoRectangle logical;
    pango_layout_iter_get_line_extents(it, nullptr, &logical);
    pango_layout_iter_free(it);
    return logical.y + logical.height;
}

// Holds one reference to the layout and drops it on destruction. The layout and its storage live
// as long as the shared TextLayout storage.
struct PangoStorage final : TextLayout::Storage {
    PangoLayout* layout = nullptr;
    Point offset;  // moves the layout's logical extents to the origin

    ~PangoStorage() override {
        if (layout) g_object_unref(layout);
    }
    // The offset moves the current point so that the layout's logical box lands at the storage's
    // origin.
    void draw(cairo_t* cr) const override {
        if (!layout) return;
        cairo_move_to(cr, offset.x, offset.y);
        pango_cairo_show_layout(cr, layout);
    }
    // index is a byte offset into the layout's text, which after a line-limit join is the same
    // length as the plain text. An index at or past the end gives nullopt.
    std::optional<CharacterEdges> characterEdges(std::size_t index) const override {
        if (!layout || index >= std::strlen(pango_layout_get_text(layout))) return std::nullopt;
        PangoRectangle box;  // a right-to-left character's width is negative: x is its leading edge either way
        pango_layout_index_to_pos(layout, static_cast<int>(index), &box);
        return CharacterEdges{.leading = box.x / kPango + offset.x,
                              .trailing = (box.x + box.width) / kPango + offset.x,
                              .top = box.y / kPango + offset.y,
                              .height = box.height / kPango};
    }
};

// Pango needs valid UTF-8; text from outside may not be. Broken sequences become U+FFFD run by run, so each
// run's byte range still matches its text.
const AttributedText& validUtf8(const AttributedText& text, AttributedText& repaired) {
    // Returns the original text when every run is valid, without copying. Otherwise the copy lives
    // in the caller's `repaired`, so the returned reference stays valid for as long as the
    // caller's variable does.
    auto valid = [](const TextRun& run) {
        return g_utf8_validate(run.text.data(), static_cast<gssize>(run.text.size()), nullptr);
    };
    if (std::all_of(text.runs.begin(), text.runs.end(), valid)) return text;
    repaired = text;
    for (auto& run : repaired.runs) {
        if (valid(run)) continue;
        gchar* fixed = g_utf8_make_valid(run.text.data(), static_cast<gssize>(run.text.size()));
        // The repaired run may change length, but later offsets come from each run's own size, so
        // attribute ranges still follow the text.
        run.text = fixed;
        g_free(fixed);
    }
    return repaired;
}

}  // namespace

PangoTextMeasurer::PangoTextMeasurer() : context_(std::make_unique<Context>()) {}
PangoTextMeasurer::~PangoTextMeasurer() = default;

TextLayout PangoTextMeasurer::layout(const AttributedText& original, const TextOptions& options) {
    AttributedText repaired;
    const AttributedText& text = validUtf8(original, repaired);
    const std::string plain = text.plainText();
    const LayoutDirection direction = text_support::writingDirection(plain, options.direction);

    // The lambda captures text, plain and direction by reference; shrinkToFit may call it once per
    // scale it tries.
    auto layoutAtScale = [&](double scale) -> std::shared_ptr<TextLayout::Storage> {
        auto storage = std::make_shared<PangoStorage>();
        storage->scale = scale;
        storage->writingDirection = direction;
        if (text.isEmpty()) return storage;

        PangoContext* context = pango_font_map_create_context(context_->fontMap);
        pango_cairo_context_set_font_options(context, context_->fontOptions);
        // Unrounded glyph positions, like the unhinted metrics, keep measurements independent of
        // the scale the layout is drawn at.
        pango_context_set_round_glyph_positions(context, FALSE);
        pango_context_set_base_dir(context,
                                   direction == LayoutDirection::rightToLeft ? PANGO_DIRECTION_RTL : PANGO_DIRECTION_LTR);
        PangoLayout* layout = pango_layout_new(context);
        // Only the layout's own reference to the context is kept, so the context goes away with
        // the layout.
        g_object_unref(context);
        storage->layout = layout;

        // Automatic direction is off, so every paragraph uses the base direction resolved from the
        // whole text.
        pango_layout_set_auto_dir(layout, FALSE);
        // The first run's font is the layout default; the per-run attributes override it over each
        // run's range.
        PangoFontDescription* base = describe(text.runs.front().style.font, scale);
        pango_layout_set_font_description(layout, base);
        pango_font_description_free(base);
        pango_layout_set_text(layout, plain.data(), static_cast<int>(plain.size()));
        PangoAttrList* attrs = attributesFor(text, scale);
        pango_layout_set_attributes(layout, attrs);
        pango_attr_list_unref(attrs);
        // Wraps at words and breaks inside a word only when the word does not fit on a line by
        // itself.
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        pango_layout_set_alignment(layout, pangoAlignment(options.alignment, options.direction));
        // Rounded up, so that a measured width proposed again (after arithmetic that may lose its last bit)
        // keeps the same lines.
        if (options.width)
            pango_layout_set_width(layout, static_cast<int>(std::ceil(std::max(*options.width, 0.0) * kPango - 0.01)));

        if (options.lineLimit > 0 && pango_layout_get_line_count(layout) > options.lineLimit) {
            // Pango ellipsizes only a paragraph that overflows by itself: from the last line shown on, the
            // paragraphs are joined (a break becomes a space of the same byte length, so runs keep their
            // ranges) and the layout is cut below that line, which leaves the ellipsis on it.
            if (!options.width) {
                // Ellipsizing needs a width, so a layout without one takes the natural width of
                // its unlimited lines.
                int naturalWidth = 0;
                pango_layout_get_size(layout, &naturalWidth, nullptr);
                pango_layout_set_width(layout, naturalWidth);
            }
            std::string joined = plain;
            // Read before the text is replaced: joining only from this line's start leaves the
            // earlier lines exactly as they were.
            auto lastShown = static_cast<std::size_t>(pango_layout_get_line_readonly(layout, options.lineLimit - 1)->start_index);
            std::replace_if(joined.begin() + static_cast<std::ptrdiff_t>(lastShown), joined.end(),
                            [](char c) { return c == '\n' || c == '\r'; }, ' ');
            pango_layout_set_text(layout, joined.data(), static_cast<int>(joined.size()));
            // A height in units limits the whole text (a negative one would count lines per paragraph).
            int bottom = lineBottom(layout, options.lineLimit - 1);
            pango_layout_set_ellipsize(layout, pangoEllipsize(options.truncation));
            pango_layout_set_height(layout, bottom);
        }

        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        // Logical extents can begin away from 0, for instance under alignment within a set width;
        // the offset cancels that so the size describes a box at the origin.
        storage->offset = {-logical.x / kPango, -logical.y / kPango};
        storage->size = {logical.width / kPango, logical.height / kPango};
        storage->truncated = pango_layout_is_ellipsized(layout);

        PangoLayoutIter* it = pango_layout_get_iter(layout);
        // Non-empty text gives at least one line, so the loop body runs at least once and front()
        // and back() below are valid.
        do {
            PangoRectangle line;
            pango_layout_iter_get_line_extents(it, nullptr, &line);
            PangoLayoutLine* l = pango_layout_iter_get_line_readonly(it);
            TextLine out;
            // Frames and baselines are taken relative to the logical box, matching the offset
            // applied when drawing.
            out.frame = {(line.x - logical.x) / kPango, (line.y - logical.y) / kPango, line.width / kPango,
                         line.height / kPango};
            out.baseline = (pango_layout_iter_get_baseline(it) - logical.y) / kPango;
            // Copies the line's bytes from the layout's current text and then drops trailing line
            // feeds.
            out.text.assign(pango_layout_get_text(layout) + l->start_index, static_cast<std::size_t>(l->length));
            while (!out.text.empty() && out.text.back() == '\n') out.text.pop_back();
            storage->lines.push_back(std::move(out));
        } while (pango_layout_iter_next_line(it));
        pango_layout_iter_free(it);
        storage->firstBaseline = storage->lines.front().baseline;
        storage->lastBaseline = storage->lines.back().baseline;
        return storage;
    };
    // Each scale tried gets a fresh layout; the storage that shrinkToFit returns becomes the
    // TextLayout.
    return TextLayout(text_support::shrinkToFit(options.minimumScaleFactor, layoutAtScale));
}

}  // namespace platform
