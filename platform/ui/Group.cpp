/*
 * Implements the transparent containers. Group and ForEach both become a ContainerElement, whose
 * node reconciles its children through the build context: ForEach keys each child by its row's
 * ViewID, while Group gives every child a default key. The container flattens its children's
 * layout items into whatever encloses it; laid out on its own, it layers them centred.
 * IdentityElement wraps one view with an explicit ID, and If uses it to give each branch a
 * distinct identity.
 */
#include "platform/ui/Group.hpp"

#include "platform/ui/CustomNode.hpp"
#include "platform/ui/ViewGraph.hpp"

namespace platform {

namespace {

struct ContainerElement final : Element {
    std::vector<ChildSpec> children;
    bool keyed = false;
    std::unique_ptr<Node> makeNode() const override;
};

class ContainerNode final : public Node {
public:
    void update(const ElementPtr& element, BuildContext& context) override {
        adopt(context);
        const auto& e = static_cast<const ContainerElement&>(*element);
        // keyed_ only changes the reported type name.
        keyed_ = e.keyed;
        // Children are matched against the element's specs, with each spec's key taking part in
        // the match.
        context.updateChildren(*this, children_, e.children);
    }
    void place(const Rect& frame, LayoutContext& context) override {
        frame_ = frame;
        placeLayered(items(), frame, context);
    }
    // Nested containers recurse, so the caller receives only leaf items.
    void appendLayoutItems(std::vector<Node*>& out) override {
        for (auto& c : children_) c->appendLayoutItems(out);
    }
    Rect frame() const override { return unionOfFrames(items(), frame_); }
    std::string typeName() const override { return keyed_ ? "ForEach" : "Group"; }

protected:
    Size sizeThatFits(const ProposedSize& proposal, LayoutContext& context) override {
        return measureLayered(items(), proposal, context);
    }

private:
    std::vector<Node*> items() const {
        std::vector<Node*> out;
        for (auto& c : children_) c->appendLayoutItems(out);
        return out;
    }
    bool keyed_ = false;
};

std::unique_ptr<Node> ContainerElement::makeNode() const { return std::make_unique<ContainerNode>(); }

// Gives its content an explicit identity: a different id is a different view.
struct IdentityElement final : Element {
    AnyView content;
    ViewID id;
    IdentityElement(AnyView c, ViewID i) : content(std::move(c)), id(std::move(i)) {}
    std::unique_ptr<Node> makeNode() const override;
};

class IdentityNode final : public WrapperNode {
public:
    void update(const ElementPtr& element, BuildContext& context) override {
        adopt(context);
        const auto& e = static_cast<const IdentityElement&>(*element);
        // The single slot is created on the first update. updateSlot receives the id together with
        // the content, so it can tell when the id has changed.
        if (children_.empty()) children_.resize(1);
        context.updateSlot(this, children_[0], e.content.element(), e.id);
    }
    void appendLayoutItems(std::vector<Node*>& out) override { content().appendLayoutItems(out); }
    Rect frame() const override { return content().frame(); }
    std::string typeName() const override { return "Identity"; }
};

std::unique_ptr<Node> IdentityElement::makeNode() const { return std::make_unique<IdentityNode>(); }

}  // namespace

// Flattens nested containers into one list of rows. The children of a nested container carry their
// own keys, and the outer key is not passed on to them. Any other element becomes a single row
// with the given key.
void appendRowSpecs(const ElementPtr& element, std::vector<ChildSpec>& rows, const ViewID& key) {
    if (const auto* container = dynamic_cast<const ContainerElement*>(element.get())) {
        for (const auto& child : container->children) appendRowSpecs(child.element, rows, child.key);
    } else {
        rows.push_back({element, key});
    }
}

ElementPtr Group::element() const {
    auto e = std::make_shared<ContainerElement>();
    // Every Group child gets a default-constructed ViewID; only ForEach supplies real keys.
    for (const auto& c : children_) e->children.push_back({c.element(), {}});
    return e;
}

ElementPtr ForEach::element() const {
    auto e = std::make_shared<ContainerElement>();
    e->keyed = true;
    // Rows keep the order of the data, each paired with the key built in the constructor.
    for (const auto& [key, row] : rows_) e->children.push_back({row.element(), key});
    return e;
}

AnyView detail::id(AnyView content, ViewID id) {
    return AnyView(std::make_shared<IdentityElement>(std::move(content), std::move(id)));
}

// The one-branch form uses an empty AnyView as the false branch, so a false condition still yields
// an Identity carrying the false branch's id.
AnyView If(bool condition, AnyView then) { return If(condition, std::move(then), AnyView()); }

AnyView If(bool condition, AnyView then, AnyView otherwise) {
    // ViewID::branch gives true and false different ids, so flipping the condition changes the
    // identity.
    return detail::id(condition ? std::move(then) : std::move(otherwise), ViewID::branch(condition));
}

}  // namespace platform
