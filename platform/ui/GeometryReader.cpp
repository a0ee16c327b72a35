/*
 * Builds GeometryReader's content only during layout. On the first placement, and whenever the
 * frame differs from the last one, place stores a GeometryProxy made from the frame and rebuilds
 * the content child. Before the first placement, updates and rebuilds only store the closure,
 * because there is no geometry yet. The reader measures as whatever is proposed, with 10 points on
 * each unspecified axis.
 */
#include "platform/ui/GeometryReader.hpp"

#include "platform/ui/ViewGraph.hpp"

namespace platform {

namespace {

// What a reader takes when nothing is offered.
constexpr double readerIdealLength = 10;

struct GeometryElement final : Element {
    GeometryReader::Content content;
    std::unique_ptr<Node> makeNode() const override;
};

class GeometryNode final : public Node {
public:
    void update(const ElementPtr& element, BuildContext& context) override {
        adopt(context);
        content_ = static_cast<const GeometryElement&>(*element).content;
        // Re-evaluate with the last known geometry so the subtree stays current; layout evaluates again if
        // the size changed.
        if (proxy_) build(context);
    }
    void rebuild(BuildContext& context) override {
        if (proxy_) build(context);
    }

    void place(const Rect& frame, LayoutContext& context) override {
        frame_ = frame;
        GeometryProxy proxy{frame.size, frame, environment_->safeAreaInsets};
        // The whole Rect is compared, so a move without a resize also rebuilds the content.
        if (!proxy_ || !(proxy_->frame == frame)) {
            proxy_ = proxy;
            // place receives only a layout context, so a build context is assembled here from the
            // graph, environment, stack axis and depth.
            BuildContext build{*graph(), environment_, stackAxis(), depth()};
            this->build(build);
        }
        Node* content = child(0);
        // The content is proposed the reader's full size but placed at its own measured size;
        // mirrored flips it for right-to-left layouts.
        Size s = content->measure(ProposedSize(frame.size), context);
        // The content sits at the reader's top-leading corner.
        content->place(mirrored(Rect(frame.origin, s), frame, environment_->layoutDirection), context);
    }

    std::string typeName() const override { return "GeometryReader"; }

protected:
    Size sizeThatFits(const ProposedSize& p, LayoutContext&) override {
        // For example, a proposal of width 300 with no height gives 300×10.
        return p.replacingUnspecified({readerIdealLength, readerIdealLength});
    }

private:
    void build(BuildContext& context) {
        // Values the content closure reads register this node's link, so a change to them
        // invalidates the reader.
        ReaderScope reading(link());
        BuildContext inner = context;
        // The content's context carries no stack axis, whichever stack holds the reader.
        inner.stackAxis = std::nullopt;
        updateChild(0, content_(*proxy_).element(), inner);
    }

    GeometryReader::Content content_;
    std::optional<GeometryProxy> proxy_;
};

std::unique_ptr<Node> GeometryElement::makeNode() const { return std::make_unique<GeometryNode>(); }

}  // namespace

ElementPtr GeometryReader::element() const {
    auto e = std::make_shared<GeometryElement>();
    e->content = content_;
    return e;
}

}  // namespace platform
