#include "platform/ui/Image.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/ViewGraph.hpp"

namespace platform {

namespace {

struct ImageElement final : Element {
    std::string name;
    std::optional<ScaledImage> bitmap;
    std::shared_ptr<const PictureOnItsWay> coming;
    bool resizable = false;
    Image::RenderingMode rendering = Image::RenderingMode::original;
    ContentMode contentMode = ContentMode::stretch;
    std::unique_ptr<Node> makeNode() const override;
};

class ImageNode final : public Node {
public:
    void update(const ElementPtr& element, BuildContext& context) override {
        adopt(context);
        element_ = std::static_pointer_cast<const ImageElement>(element);
        bitmap_ = element_->bitmap;
        const auto& name = element_->name;
        if (!bitmap_ && !name.empty() && environment_->imageResolver) bitmap_ = environment_->imageResolver(name);
        if (bitmap_ && bitmap_->isEmpty()) bitmap_.reset();
    }

    void render(RenderContext& context) const override {
        // A picture on its way is drawn from the first frame after it came.
        const std::optional<ScaledImage>& bitmap = bitmap_ || !element_->coming ? bitmap_ : element_->coming->picture();
        if (!bitmap || bitmap->isEmpty() || frame_.isEmpty()) return;
        if (environment_->isRedacted) return context.canvas.fillRedaction(frame_);
        std::optional<Color> tint;
        if (element_->rendering == Image::RenderingMode::template_) tint = environment_->resolvedForeground();
        // A vector picture is drawn for the pixels the frame covers on the canvas, with every transform on the way.
        const AffineTransform t = context.canvas.transform();
        const double pixelsPerPoint = context.canvas.scale();
        const auto pixels = [](double length) { return std::max(1, int(std::ceil(length - 1e-6))); };
        const auto picture = bitmap->pictureFor(pixels(frame_.width() * std::hypot(t.a, t.b) * pixelsPerPoint),
                                                 pixels(frame_.height() * std::hypot(t.c, t.d) * pixelsPerPoint));
        // The frame already has the image's aspect ratio when it was asked to keep it.
        context.canvas.drawImage(*picture, frame_, ContentMode::stretch, tint);
    }

    Node* hitTest(Point point) override { return natural() && frame_.contains(point) ? this : nullptr; }
    std::string typeName() const override { return "Image"; }
    std::string text() const override { return element_->name; }

protected:
    Size sizeThatFits(const ProposedSize& p, LayoutContext&) override {
        const std::optional<Size> own = this->natural();
        if (!own) return {};
        Size natural = *own;
        if (!element_->resizable) return natural;
        if (element_->contentMode == ContentMode::stretch) return p.replacingUnspecified(natural);
        if (natural.isEmpty()) return {};
        // Keeping the aspect ratio: scale to the offered box (an axis offered nothing follows the other one).
        double aspect = natural.width / natural.height;
        if (!p.width && !p.height) return natural;
        if (!p.width) return {*p.height * aspect, *p.height};
        if (!p.height) return {*p.width, *p.width / aspect};
        double w = *p.width, h = *p.height;
        bool widthBound = (w / h < aspect) == (element_->contentMode == ContentMode::fit);
        if (std::isinf(w) && std::isinf(h)) return {w, h};
        if (widthBound && std::isfinite(w)) return {w, w / aspect};
        if (std::isfinite(h)) return {h * aspect, h};
        return {w, w / aspect};
    }

private:
    // The image's own size in points: its picture's, or the size a picture on its way comes at.
    std::optional<Size> natural() const {
        if (bitmap_) return bitmap_->size();
        if (element_->coming) return element_->coming->size();
        return std::nullopt;
    }

    std::shared_ptr<const ImageElement> element_;
    std::optional<ScaledImage> bitmap_;
};

std::unique_ptr<Node> ImageElement::makeNode() const { return std::make_unique<ImageNode>(); }

}  // namespace

Image Image::resizable() const {
    Image copy = *this;
    copy.resizable_ = true;
    return copy;
}

Image Image::renderingMode(RenderingMode mode) const {
    Image copy = *this;
    copy.rendering_ = mode;
    return copy;
}

Image Image::aspectRatio(ContentMode mode) const {
    Image copy = *this;
    copy.contentMode_ = mode;
    return copy;
}

ElementPtr Image::element() const {
    auto e = std::make_shared<ImageElement>();
    e->name = name_;
    e->bitmap = bitmap_;
    e->coming = coming_;
    e->resizable = resizable_;
    e->rendering = rendering_;
    e->contentMode = contentMode_;
    return e;
}

}  // namespace platform
