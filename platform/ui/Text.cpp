#include "platform/ui/Text.hpp"

#include <algorithm>

#include "platform/ui/ViewGraph.hpp"
#include "platform/ui/graphics/Canvas.hpp"
#include "platform/ui/graphics/TextMeasurer.hpp"

namespace platform {

namespace {

// The system font size of body text, used where neither the text nor the environment names a font.
constexpr double bodyFontSize = 17;

struct TextElement final : Element {
    std::vector<Text::Run> runs;
    std::unique_ptr<Node> makeNode() const override;
};

class TextNode final : public Node {
public:
    void update(const ElementPtr& element, BuildContext& context) override {
        adopt(context);
        runs_ = static_cast<const TextElement&>(*element).runs;
        resolve();
    }

    void place(const Rect& frame, LayoutContext& context) override {
        frame_ = frame;
        layout_ = shape(ProposedSize(frame.size), context.measurer);
    }

    void render(RenderContext& context) const override {
        if (attributed_.isEmpty()) return;
        // The block of lines sits at the top of its frame, aligned horizontally as the lines are.
        Size size = layout_.size();
        double x = frame_.minX();
        bool rtl = environment_->layoutDirection == LayoutDirection::rightToLeft;
        switch (environment_->multilineTextAlignment) {
            case TextAlignment::leading: x += rtl ? frame_.width() - size.width : 0; break;
            case TextAlignment::center: x += (frame_.width() - size.width) / 2; break;
            case TextAlignment::trailing: x += rtl ? 0 : frame_.width() - size.width; break;
        }
        double y = frame_.minY() + std::max(0.0, (frame_.height() - size.height) / 2);
        if (environment_->isRedacted) {
            context.canvas.fillRedaction(layout_, {x, y});
            return;
        }
        context.canvas.drawText(layout_, {x, y});
    }

    Node* hitTest(Point point) override { return frame_.contains(point) ? this : nullptr; }

    std::string typeName() const override { return "Text"; }
    std::string text() const override { return attributed_.plainText(); }
    std::optional<Color> drawnColor() const override {
        if (attributed_.runs.empty()) return environment_->resolvedForeground();
        return attributed_.runs.front().style.color;
    }
    std::optional<Font> drawnFont() const override {
        if (attributed_.runs.empty()) return std::nullopt;
        return attributed_.runs.front().style.font;
    }

protected:
    Size sizeThatFits(const ProposedSize& proposal, LayoutContext& context) override {
        if (attributed_.isEmpty()) return {};
        return shape(proposal, context.measurer).size();
    }

private:
    void resolve() {
        const auto& env = *environment_;
        Font base = env.font.value_or(Font::system(bodyFontSize));
        AttributedText attributed;
        for (const auto& run : runs_) {
            Font font = run.font.value_or(base);
            if (run.weight) font.weight = *run.weight;
            if (run.italic) font.italic = true;
            attributed.append(run.text, TextStyle{font, run.color.value_or(env.resolvedForeground()), run.underline});
        }
        TextOptions options;
        options.lineLimit = env.lineLimit.value_or(0);
        options.truncation = env.truncationMode;
        options.alignment = env.multilineTextAlignment;
        options.direction = env.layoutDirection;
        options.minimumScaleFactor = env.minimumScaleFactor;
        // A rebuild that shows the same text the same way keeps the layouts already shaped.
        if (attributed == attributed_ && options == options_) return;
        attributed_ = std::move(attributed);
        options_ = options;
        idealMeasurer_ = nullptr;
        shaped_.clear();
    }

    // The layouts of this text by options, kept while the text and its styles stay the same: a stack asks for
    // the same few widths every pass.
    TextLayout layoutFor(const TextOptions& options, TextMeasurer& measurer) {
        for (const auto& [o, layout] : shaped_)
            if (o == options) return layout;
        constexpr std::size_t kept = 8;
        if (shaped_.size() == kept) shaped_.erase(shaped_.begin());
        shaped_.emplace_back(options, measurer.layout(attributed_, options));
        return shaped_.back().second;
    }

    TextLayout shape(const ProposedSize& proposal, TextMeasurer& measurer) {
        // Any width at least as wide as the text on one line gives that same line: shape it once and reuse it,
        // which spares the measurer most of a stack's probes.
        if (idealMeasurer_ != &measurer) {
            idealMeasurer_ = &measurer;
            shaped_.clear();
            ideal_ = layoutFor(options_, measurer);
        }
        TextOptions options = options_;
        bool fitsOnItsLines = !proposal.width || !std::isfinite(*proposal.width) || *proposal.width >= ideal_.size().width;
        if (!fitsOnItsLines) options.width = std::max(0.0, *proposal.width);
        TextLayout layout = fitsOnItsLines ? ideal_ : layoutFor(options, measurer);
        // Offered less height than the lines need: keep the lines that fit (at least one) and truncate the rest.
        if (proposal.height && std::isfinite(*proposal.height) && layout.lineCount() > 1 &&
            layout.size().height > *proposal.height + 0.01) {
            int fitting = 0;
            for (const auto& line : layout.lines())
                if (line.frame.maxY() <= *proposal.height + 0.01) ++fitting;
            options.lineLimit = std::max(1, options.lineLimit ? std::min(options.lineLimit, fitting) : fitting);
            layout = layoutFor(options, measurer);
        }
        return layout;
    }

    std::vector<Text::Run> runs_;
    AttributedText attributed_;
    TextOptions options_;
    TextLayout layout_;
    TextLayout ideal_;  // the layout without a width limit
    const TextMeasurer* idealMeasurer_ = nullptr;
    std::vector<std::pair<TextOptions, TextLayout>> shaped_;
};

std::unique_ptr<Node> TextElement::makeNode() const { return std::make_unique<TextNode>(); }

}  // namespace

Text::Text(std::string content) {
    Run run;
    run.text = std::move(content);
    runs_.push_back(std::move(run));
}

template <class F>
Text Text::withRuns(F change) const {
    Text copy = *this;
    for (auto& run : copy.runs_) change(run);
    return copy;
}

// Styling a concatenation styles the runs that have no style of that kind yet: the innermost styling wins.
Text Text::font(Font font) const {
    return withRuns([&](Run& r) {
        if (!r.font) r.font = font;
    });
}
Text Text::foregroundColor(Color color) const {
    return withRuns([&](Run& r) {
        if (!r.color) r.color = color;
    });
}
Text Text::fontWeight(FontWeight weight) const {
    return withRuns([&](Run& r) {
        if (!r.weight) r.weight = weight;
    });
}
Text Text::italic() const {
    return withRuns([](Run& r) { r.italic = true; });
}
Text Text::underline(bool on) const {
    return withRuns([&](Run& r) { r.underline = on; });
}

Text operator+(const Text& a, const Text& b) {
    Text joined = a;
    joined.runs_.insert(joined.runs_.end(), b.runs_.begin(), b.runs_.end());
    return joined;
}

std::string Text::plainText() const {
    std::string s;
    for (const auto& r : runs_) s += r.text;
    return s;
}

ElementPtr Text::element() const {
    auto e = std::make_shared<TextElement>();
    e->runs = runs_;
    return e;
}

}  // namespace platform
