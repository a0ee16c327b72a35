#pragma once
// Shows a native control (a NativeView: TextField, TextView, or a subclass) inside a view tree, with the
// make / update / coordinator pattern:
//
//   struct NameField : ViewRepresentable<NameField> {
//       using NativeViewType = TextField;
//       struct Coordinator : TextFieldDelegate { ... };
//       Binding<std::string> text;
//       std::shared_ptr<Coordinator> makeCoordinator() const;                      // optional
//       std::shared_ptr<TextField> makeView(Context& context) const;               // once per identity
//       void updateView(TextField& field, Context& context) const;                 // after make, then every update
//       void dismantleView(TextField& field, Context& context) const;              // optional, on removal
//   };
//
// The coordinator and the control live as long as the view keeps its identity. The control joins the window's
// focus (FirstResponder::of the window) while it is in the tree and gives up the focus when it leaves. It
// takes its size from sizeThatFits, then per axis: a content-hugging priority below 500 takes what the tree
// offers; otherwise it keeps its own size, unless that is more than offered and its compression resistance is
// below 500. A tap on its frame goes to the control (a disabled subtree takes none).
#include <memory>
#include <string>
#include <type_traits>

#include "platform/ui/View.hpp"
#include "platform/ui/native/NativeView.hpp"

namespace platform {

template <class R>
struct RepresentableContext {
    using CoordinatorType = typename R::Coordinator;
    std::shared_ptr<CoordinatorType> coordinator;
    EnvironmentValues environment;
};

class RepresentableElementBase : public Element {
public:
    std::unique_ptr<Node> makeNode() const override;
    virtual std::shared_ptr<void> makeCoordinator() const = 0;
    virtual std::shared_ptr<NativeView> makeView(const std::shared_ptr<void>& coordinator,
                                                 const EnvironmentValues& environment) const = 0;
    virtual void updateView(NativeView& view, const std::shared_ptr<void>& coordinator,
                            const EnvironmentValues& environment) const = 0;
    virtual void dismantleView(NativeView& view, const std::shared_ptr<void>& coordinator,
                               const EnvironmentValues& environment) const = 0;
    virtual std::string typeName() const = 0;
};

template <class R>
class RepresentableElement final : public RepresentableElementBase {
public:
    using Native = typename R::NativeViewType;
    using Context = RepresentableContext<R>;
    explicit RepresentableElement(R value) : value_(std::move(value)) {}

    std::shared_ptr<void> makeCoordinator() const override {
        if constexpr (requires(const R& r) { r.makeCoordinator(); })
            return value_.makeCoordinator();
        else
            return nullptr;
    }
    std::shared_ptr<NativeView> makeView(const std::shared_ptr<void>& coordinator,
                                         const EnvironmentValues& environment) const override {
        Context context = contextFor(coordinator, environment);
        return value_.makeView(context);
    }
    void updateView(NativeView& view, const std::shared_ptr<void>& coordinator,
                    const EnvironmentValues& environment) const override {
        Context context = contextFor(coordinator, environment);
        value_.updateView(static_cast<Native&>(view), context);
    }
    void dismantleView(NativeView& view, const std::shared_ptr<void>& coordinator,
                       const EnvironmentValues& environment) const override {
        if constexpr (requires(const R& r, Native& v, Context& c) { r.dismantleView(v, c); }) {
            Context context = contextFor(coordinator, environment);
            value_.dismantleView(static_cast<Native&>(view), context);
        }
    }
    std::string typeName() const override { return demangledTypeName(typeid(R)); }

private:
    static Context contextFor(const std::shared_ptr<void>& coordinator, const EnvironmentValues& environment) {
        return Context{std::static_pointer_cast<typename R::Coordinator>(coordinator), environment};
    }
    R value_;
};

template <class Self>
class ViewRepresentable : public View<Self> {
public:
    // Representables without a coordinator of their own get this empty one.
    struct Coordinator {};
    using Context = RepresentableContext<Self>;

    ElementPtr element() const {
        static_assert(std::is_base_of_v<NativeView, typename Self::NativeViewType>);
        return std::make_shared<RepresentableElement<Self>>(static_cast<const Self&>(*this));
    }
};

// The native control shown by a node of a representable (nullptr for any other node).
NativeView* representedView(const Node& node);

}  // namespace platform
