#pragma once
// Views are values: primitives (Text, Image, shapes, stacks...) and custom views with a `body()`. Any of them
// converts to the type-erased AnyView, and every one offers the same chainable modifiers through View<Self>:
//
//   struct Greeting : View<Greeting> {
//       State<int> taps{0};
//       AnyView body() const {
//           return VStack(HorizontalAlignment::leading, 8, {
//               Text("Hi").font(Font::system(20)).foregroundColor(Color::blue),
//               Spacer(),
//           }).padding();
//       }
//   };
//
// A custom view's value is a description: the engine copies it for each evaluation and binds its State,
// ObservedObject, OwnedObject and Environment members to the storage of the view's identity (see
// DynamicProperty.hpp). Closures made in `body` capture what they need by value (`[count = count]`,
// `[*this]`), not `this`: the copy `this` points to lives only until the next evaluation.
#include <array>
#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/reactive/Publisher.hpp"
#include "platform/ui/Binding.hpp"
#include "platform/ui/AnyShape.hpp"
#include "platform/ui/Animation.hpp"
#include "platform/ui/DynamicProperty.hpp"
#include "platform/ui/Element.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/Layout.hpp"
#include "platform/ui/Presentation.hpp"
#include "platform/ui/UnitPoint.hpp"
#include "platform/ui/ViewID.hpp"
#include "platform/ui/graphics/AffineTransform.hpp"
#include "platform/ui/graphics/Color.hpp"
#include "platform/ui/graphics/Font.hpp"

namespace platform {

class Node;
class AnyView;

template <class V>
concept PrimitiveView = requires(const V& v) {
    { v.element() } -> std::convertible_to<ElementPtr>;
};
template <class V>
concept CustomView = !PrimitiveView<V> && requires(const V& v) { v.body(); };

// `.frame(...)` arguments, written with designated initializers: `.frame({.width = 100, .height = 20})` fixes
// dimensions, `.frame({.maxWidth = infinity, .alignment = Alignment::leading})` bounds them.
struct FixedFrame {
    std::optional<double> width{};
    std::optional<double> height{};
    Alignment alignment = Alignment::center;
};
struct FlexibleFrame {
    std::optional<double> minWidth{};
    std::optional<double> idealWidth{};
    std::optional<double> maxWidth{};
    std::optional<double> minHeight{};
    std::optional<double> idealHeight{};
    std::optional<double> maxHeight{};
    Alignment alignment = Alignment::center;
};

// The parts of the safe area a view can extend into: the window's insets (notch, home indicator) and the keyboard.
enum class SafeAreaRegions : std::uint8_t { container = 1, keyboard = 2, all = 3 };

// A drag as a gesture sees it, in window coordinates.
struct DragValue {
    Point startLocation;
    Point location;
    Point translation;
    Point predictedEndLocation;
    Point predictedEndTranslation;
};
// `.gesture(DragGesture{.minimumDistance = 0, .onChanged = ..., .onEnded = ...})`. The gesture starts once the
// drag has moved `minimumDistance`; a drag that never gets that far calls neither action.
struct DragGesture {
    double minimumDistance = 10;
    std::function<void(const DragValue&)> onChanged{};
    std::function<void(const DragValue&)> onEnded{};
};

// `.simultaneousGesture(TapGesture{.onEnded = ...})`: a single tap that ends on the view.
struct TapGesture {
    std::function<void()> onEnded{};
};

namespace detail {
// A value of any equatable type, to compare with the value of the previous update.
struct WatchedValue {
    std::shared_ptr<const void> value;
    bool (*equal)(const void*, const void*) = nullptr;
};
// Layout
AnyView padding(AnyView content, EdgeInsets insets);
AnyView frame(AnyView content, const FixedFrame& dimensions);
AnyView frame(AnyView content, const FlexibleFrame& dimensions);
AnyView fixedSize(AnyView content, bool horizontal, bool vertical);
AnyView layoutPriority(AnyView content, double priority);
AnyView offset(AnyView content, Point offset);
AnyView position(AnyView content, Point position);
AnyView zIndex(AnyView content, double z);
AnyView ignoresSafeArea(AnyView content, Edges edges);
AnyView ignoresSafeArea(AnyView content, SafeAreaRegions regions, Edges edges);
// Layers
AnyView background(AnyView content, AnyView layer, Alignment alignment);
AnyView overlay(AnyView content, AnyView layer, Alignment alignment);
// Environment
AnyView transformEnvironment(AnyView content, std::function<void(EnvironmentValues&)> transform);
// Drawing
AnyView opacity(AnyView content, double opacity);
AnyView clipShape(AnyView content, AnyShape shape);
AnyView shadow(AnyView content, Color color, double radius, Point offset);
AnyView blur(AnyView content, double radius);
AnyView transformEffect(AnyView content, std::function<AffineTransform(const Rect&)> transform);
// A transform made from two values, which animate: drawn changes pass through the transforms in between.
using TransformMaker = std::function<AffineTransform(std::array<double, 2>, const Rect&)>;
AnyView transformEffect(AnyView content, std::array<double, 2> values, TransformMaker make);
AnyView mask(AnyView content, AnyView mask);
// Interaction and identity
AnyView allowsHitTesting(AnyView content, bool enabled);
AnyView contentShape(AnyView content, AnyShape shape);
AnyView onTapGesture(AnyView content, std::function<void()> action);
AnyView gesture(AnyView content, DragGesture gesture);
AnyView simultaneousGesture(AnyView content, TapGesture gesture);
AnyView simultaneousGesture(AnyView content, DragGesture gesture);
AnyView id(AnyView content, ViewID id);
AnyView accessibilityLabel(AnyView content, std::string label);
// Animation
AnyView transition(AnyView content, AnyTransition transition);
AnyView animation(AnyView content, std::optional<Animation> animation, WatchedValue value);
// Lifecycle
AnyView onAppear(AnyView content, std::function<void()> action);
AnyView onDisappear(AnyView content, std::function<void()> action);
template <class T>
AnyView onChange(AnyView content, T value, std::function<void(const T&)> action);
template <class T>
AnyView onReceive(AnyView content, Publisher<T> publisher, std::function<void(const T&)> action);
// Presentation
AnyView presentation(AnyView content, PresentationRequest request);
template <class F>
PresentationRequest presentationRequest(PresentationStyle style, Binding<bool> isPresented,
                                        std::function<void()> onDismiss, F content);
template <class T, class F>
PresentationRequest presentationRequest(PresentationStyle style, Binding<std::optional<T>> item,
                                        std::function<void()> onDismiss, F content);
}  // namespace detail

// The modifiers every view offers. Each returns a new view wrapping the receiver.
template <class Self>
class View {
public:
    // Layout
    AnyView padding(double length = defaultPadding) const;
    AnyView padding(Edges edges, double length = defaultPadding) const;
    AnyView padding(EdgeInsets insets) const;
    AnyView frame(std::optional<double> width, std::optional<double> height,
                  Alignment alignment = Alignment::center) const;
    AnyView frame(const FixedFrame& dimensions) const;
    AnyView frame(const FlexibleFrame& dimensions) const;
    AnyView fixedSize(bool horizontal = true, bool vertical = true) const;
    AnyView layoutPriority(double priority) const;
    AnyView offset(double x, double y) const;
    AnyView position(double x, double y) const;
    AnyView zIndex(double z) const;
    // Extends the view into the safe area on the given edges where it reaches the safe area's edge.
    AnyView ignoresSafeArea(Edges edges = Edges::all) const;
    // The same for some regions only: `.ignoresSafeArea(SafeAreaRegions::keyboard)` stays where it is when the
    // keyboard comes up, under the keyboard, while the rest of the layout moves above it.
    AnyView ignoresSafeArea(SafeAreaRegions regions, Edges edges = Edges::all) const;

    // Layers
    template <class V>
    AnyView background(const V& layer, Alignment alignment = Alignment::center) const;
    template <class V>
    AnyView overlay(const V& layer, Alignment alignment = Alignment::center) const;

    // Environment (inherited by the whole subtree)
    AnyView foregroundColor(std::optional<Color> color) const;
    AnyView accentColor(std::optional<Color> color) const;
    AnyView font(std::optional<Font> font) const;
    AnyView lineLimit(std::optional<int> lines) const;
    AnyView multilineTextAlignment(TextAlignment alignment) const;
    AnyView truncationMode(TruncationMode mode) const;
    AnyView minimumScaleFactor(double factor) const;
    AnyView disabled(bool disabled) const;
    AnyView redacted(bool redacted) const;
    template <class T>
    AnyView environment(T EnvironmentValues::*member, T value) const;
    template <class Key>
    AnyView environment(EnvironmentKey<Key>, typename Key::Value value) const;
    AnyView transformEnvironment(std::function<void(EnvironmentValues&)> transform) const;

    // Drawing
    AnyView opacity(double value) const;
    // Keeps the view's place in the layout but draws nothing and takes no touches.
    AnyView hidden() const;
    AnyView cornerRadius(double radius) const;
    AnyView clipShape(AnyShape shape) const;
    AnyView clipped() const;
    AnyView shadow(Color color, double radius, double x = 0, double y = 0) const;
    AnyView shadow(double radius) const;
    AnyView blur(double radius) const;
    template <class V>
    AnyView mask(const V& mask) const;
    // Drawing transforms about a point of the view's box; layout is unchanged (taps follow the drawing).
    AnyView scaleEffect(double x, double y, UnitPoint anchor = UnitPoint::center()) const;
    AnyView rotationEffect(Angle angle, UnitPoint anchor = UnitPoint::center()) const;

    // Interaction and identity
    AnyView allowsHitTesting(bool enabled) const;
    AnyView contentShape(AnyShape shape) const;
    AnyView onTapGesture(std::function<void()> action) const;
    AnyView gesture(DragGesture gesture) const;
    // Recognisers that run alongside the view's own: a tap on a button inside runs the button's action and
    // then this one (the tap still goes on to the views behind when nothing inside takes it); a drag in a
    // scroll view inside scrolls it and reports to this one too.
    AnyView simultaneousGesture(TapGesture gesture) const;
    AnyView simultaneousGesture(DragGesture gesture) const;
    AnyView id(ViewID id) const;
    AnyView accessibilityLabel(std::string label) const;

    // A reusable modifier: any value with `AnyView body(AnyView content) const`. It may hold State and other
    // dynamic properties, kept per identity like a custom view's.
    template <class M>
    AnyView modifier(M modifier) const;

    // Animation (see Animation.hpp)
    // How the view comes in when it is inserted under an animation, and goes out when it is removed under one.
    AnyView transition(AnyTransition transition) const;
    // Changes of the view's subtree animate with `animation` (none: not at all) in every update where `value`
    // differs from the previous update's.
    template <class T>
    AnyView animation(std::optional<Animation> animation, const T& value) const;

    // Lifecycle
    AnyView onAppear(std::function<void()> action) const;
    AnyView onDisappear(std::function<void()> action) const;
    template <class T, class F>
    AnyView onChange(const T& value, F action) const;
    template <class T, class F>
    AnyView onReceive(const Publisher<T>& publisher, F action) const;

    // Presentation. `content` is a function returning the view to present (of the item, for the item forms);
    // it is called only while presented. A sheet the user drags down, or one the window dismisses, writes
    // false (or no item) to the binding; `onDismiss` runs after every dismissal. A new item (another `id`)
    // replaces the presented content, dismissing the old one.
    template <class F>
    AnyView sheet(Binding<bool> isPresented, std::function<void()> onDismiss, F content) const;
    template <class F>
    AnyView sheet(Binding<bool> isPresented, F content) const;
    template <class T, class F>
    AnyView sheet(Binding<std::optional<T>> item, std::function<void()> onDismiss, F content) const;
    template <class T, class F>
    AnyView sheet(Binding<std::optional<T>> item, F content) const;
    template <class F>
    AnyView fullScreenCover(Binding<bool> isPresented, std::function<void()> onDismiss, F content) const;
    template <class F>
    AnyView fullScreenCover(Binding<bool> isPresented, F content) const;
    template <class T, class F>
    AnyView fullScreenCover(Binding<std::optional<T>> item, std::function<void()> onDismiss, F content) const;
    template <class T, class F>
    AnyView fullScreenCover(Binding<std::optional<T>> item, F content) const;

protected:
    AnyView erased() const;
};

// A view of any kind.
class AnyView : public View<AnyView> {
public:
    AnyView();  // an empty view
    explicit AnyView(ElementPtr element) : element_(std::move(element)) {}
    template <class V>
        requires(!std::same_as<std::decay_t<V>, AnyView> && (PrimitiveView<V> || CustomView<V>))
    AnyView(V view);  // NOLINT: every view converts implicitly, so containers take a list of mixed views
    AnyView(Color color);  // NOLINT: a colour is a view that fills what it is offered

    const ElementPtr& element() const { return element_; }

private:
    ElementPtr element_;
};

// Custom views ---------------------------------------------------------------------------------------------------

class CustomElementBase : public Element {
public:
    std::unique_ptr<Node> makeNode() const override;
    // Copies the view value with its dynamic properties bound to `slots`, evaluates its body and keeps the bound
    // copy in `keep` (closures created by the body may point into it).
    virtual AnyView evaluate(std::vector<std::unique_ptr<DynamicSlot>>& slots, const EnvironmentValues& environment,
                             const std::shared_ptr<NodeLink>& link, std::shared_ptr<const void>& keep) const = 0;
    virtual std::string typeName() const = 0;
};

std::string demangledTypeName(const std::type_info& type);

template <class V>
class CustomElement final : public CustomElementBase {
public:
    explicit CustomElement(V value) : value_(std::move(value)) {}

    AnyView evaluate(std::vector<std::unique_ptr<DynamicSlot>>& slots, const EnvironmentValues& environment,
                     const std::shared_ptr<NodeLink>& link, std::shared_ptr<const void>& keep) const override {
        std::shared_ptr<const V> bound;
        {
            DynamicPropertyBinder binder(slots, environment, link);
            bound = std::make_shared<const V>(value_);
        }
        keep = bound;
        return AnyView(bound->body());
    }
    std::string typeName() const override { return demangledTypeName(typeid(V)); }

private:
    V value_;
};

template <class V>
    requires(!std::same_as<std::decay_t<V>, AnyView> && (PrimitiveView<V> || CustomView<V>))
AnyView::AnyView(V view) {
    if constexpr (PrimitiveView<V>) {
        element_ = view.element();
    } else {
        element_ = std::make_shared<CustomElement<V>>(std::move(view));
    }
}

// The custom view that applies a reusable modifier to its content.
template <class M>
struct ModifiedContent : View<ModifiedContent<M>> {
    M modifier;
    AnyView content;
    AnyView body() const { return modifier.body(content); }
};

// Modifier definitions ---------------------------------------------------------------------------------------------

template <class Self>
AnyView View<Self>::erased() const {
    return AnyView(static_cast<const Self&>(*this));
}
template <class Self>
AnyView View<Self>::padding(double length) const {
    return detail::padding(erased(), EdgeInsets::all(length));
}
template <class Self>
AnyView View<Self>::padding(Edges edges, double length) const {
    auto side = [&](Edges e) { return contains(edges, e) ? length : 0.0; };
    return detail::padding(erased(), {side(Edges::top), side(Edges::leading), side(Edges::bottom), side(Edges::trailing)});
}
template <class Self>
AnyView View<Self>::padding(EdgeInsets insets) const {
    return detail::padding(erased(), insets);
}
template <class Self>
AnyView View<Self>::frame(std::optional<double> width, std::optional<double> height, Alignment alignment) const {
    return detail::frame(erased(), FixedFrame{width, height, alignment});
}
template <class Self>
AnyView View<Self>::frame(const FixedFrame& dimensions) const {
    return detail::frame(erased(), dimensions);
}
template <class Self>
AnyView View<Self>::frame(const FlexibleFrame& dimensions) const {
    return detail::frame(erased(), dimensions);
}
template <class Self>
AnyView View<Self>::fixedSize(bool horizontal, bool vertical) const {
    return detail::fixedSize(erased(), horizontal, vertical);
}
template <class Self>
AnyView View<Self>::layoutPriority(double priority) const {
    return detail::layoutPriority(erased(), priority);
}
template <class Self>
AnyView View<Self>::offset(double x, double y) const {
    return detail::offset(erased(), {x, y});
}
template <class Self>
AnyView View<Self>::position(double x, double y) const {
    return detail::position(erased(), {x, y});
}
template <class Self>
AnyView View<Self>::zIndex(double z) const {
    return detail::zIndex(erased(), z);
}
template <class Self>
template <class V>
AnyView View<Self>::background(const V& layer, Alignment alignment) const {
    return detail::background(erased(), AnyView(layer), alignment);
}
template <class Self>
template <class V>
AnyView View<Self>::overlay(const V& layer, Alignment alignment) const {
    return detail::overlay(erased(), AnyView(layer), alignment);
}
template <class Self>
AnyView View<Self>::foregroundColor(std::optional<Color> color) const {
    return transformEnvironment([color](EnvironmentValues& e) { e.foregroundColor = color; });
}
template <class Self>
AnyView View<Self>::font(std::optional<Font> font) const {
    return transformEnvironment([font](EnvironmentValues& e) { e.font = font; });
}
template <class Self>
AnyView View<Self>::lineLimit(std::optional<int> lines) const {
    return transformEnvironment([lines](EnvironmentValues& e) { e.lineLimit = lines; });
}
template <class Self>
AnyView View<Self>::multilineTextAlignment(TextAlignment alignment) const {
    return transformEnvironment([alignment](EnvironmentValues& e) { e.multilineTextAlignment = alignment; });
}
template <class Self>
AnyView View<Self>::truncationMode(TruncationMode mode) const {
    return transformEnvironment([mode](EnvironmentValues& e) { e.truncationMode = mode; });
}
template <class Self>
AnyView View<Self>::minimumScaleFactor(double factor) const {
    return transformEnvironment([factor](EnvironmentValues& e) { e.minimumScaleFactor = factor; });
}
template <class Self>
AnyView View<Self>::disabled(bool disabled) const {
    // Disabling only ever cascades down: a subtree cannot re-enable itself under a disabled parent.
    return transformEnvironment([disabled](EnvironmentValues& e) { e.isEnabled = e.isEnabled && !disabled; });
}
template <class Self>
AnyView View<Self>::accentColor(std::optional<Color> color) const {
    return transformEnvironment([color](EnvironmentValues& e) { e.accentColor = color; });
}
template <class Self>
AnyView View<Self>::redacted(bool redacted) const {
    // Like disabling, redaction only cascades down.
    return transformEnvironment([redacted](EnvironmentValues& e) { e.isRedacted = e.isRedacted || redacted; });
}
template <class Self>
template <class T>
AnyView View<Self>::environment(T EnvironmentValues::*member, T value) const {
    return transformEnvironment([member, value](EnvironmentValues& e) { e.*member = value; });
}
template <class Self>
template <class Key>
AnyView View<Self>::environment(EnvironmentKey<Key>, typename Key::Value value) const {
    return transformEnvironment([value](EnvironmentValues& e) { e.template set<Key>(value); });
}
template <class Self>
AnyView View<Self>::transformEnvironment(std::function<void(EnvironmentValues&)> transform) const {
    return detail::transformEnvironment(erased(), std::move(transform));
}
template <class Self>
AnyView View<Self>::opacity(double value) const {
    return detail::opacity(erased(), value);
}
template <class Self>
AnyView View<Self>::ignoresSafeArea(Edges edges) const {
    return detail::ignoresSafeArea(erased(), edges);
}
template <class Self>
AnyView View<Self>::ignoresSafeArea(SafeAreaRegions regions, Edges edges) const {
    return detail::ignoresSafeArea(erased(), regions, edges);
}
template <class Self>
AnyView View<Self>::scaleEffect(double x, double y, UnitPoint anchor) const {
    return detail::transformEffect(erased(), {x, y}, [anchor](std::array<double, 2> s, const Rect& box) {
        Point a = anchor.in(box);
        return AffineTransform::translation(-a.x, -a.y).concatenating(
            AffineTransform::scale(s[0], s[1]).concatenating(AffineTransform::translation(a.x, a.y)));
    });
}
template <class Self>
AnyView View<Self>::rotationEffect(Angle angle, UnitPoint anchor) const {
    return detail::transformEffect(erased(), {angle.radians(), 0}, [anchor](std::array<double, 2> v, const Rect& box) {
        Point a = anchor.in(box);
        return AffineTransform::translation(-a.x, -a.y).concatenating(
            AffineTransform::rotation(Angle::radians(v[0])).concatenating(AffineTransform::translation(a.x, a.y)));
    });
}
template <class Self>
AnyView View<Self>::hidden() const {
    return detail::allowsHitTesting(detail::opacity(erased(), 0), false);
}
template <class Self>
AnyView View<Self>::cornerRadius(double radius) const {
    return detail::clipShape(erased(), AnyShape([radius](const Rect& r) {
        Path p;
        p.addRoundedRect(r, CornerRadii::all(radius));
        return p;
    }));
}
template <class Self>
AnyView View<Self>::clipShape(AnyShape shape) const {
    return detail::clipShape(erased(), std::move(shape));
}
template <class Self>
AnyView View<Self>::clipped() const {
    return detail::clipShape(erased(), AnyShape([](const Rect& r) {
        Path p;
        p.addRect(r);
        return p;
    }));
}
template <class Self>
AnyView View<Self>::shadow(Color color, double radius, double x, double y) const {
    return detail::shadow(erased(), color, radius, {x, y});
}
template <class Self>
AnyView View<Self>::shadow(double radius) const {
    return detail::shadow(erased(), Color::black.opacity(0.33), radius, {0, 0});
}
template <class Self>
AnyView View<Self>::blur(double radius) const {
    return detail::blur(erased(), radius);
}
template <class Self>
template <class V>
AnyView View<Self>::mask(const V& mask) const {
    return detail::mask(erased(), AnyView(mask));
}
template <class Self>
AnyView View<Self>::allowsHitTesting(bool enabled) const {
    return detail::allowsHitTesting(erased(), enabled);
}
template <class Self>
AnyView View<Self>::contentShape(AnyShape shape) const {
    return detail::contentShape(erased(), std::move(shape));
}
template <class Self>
AnyView View<Self>::onTapGesture(std::function<void()> action) const {
    return detail::onTapGesture(erased(), std::move(action));
}
template <class Self>
AnyView View<Self>::gesture(DragGesture gesture) const {
    return detail::gesture(erased(), std::move(gesture));
}
template <class Self>
AnyView View<Self>::simultaneousGesture(TapGesture gesture) const {
    return detail::simultaneousGesture(erased(), std::move(gesture));
}
template <class Self>
AnyView View<Self>::simultaneousGesture(DragGesture gesture) const {
    return detail::simultaneousGesture(erased(), std::move(gesture));
}
template <class Self>
AnyView View<Self>::id(ViewID id) const {
    return detail::id(erased(), std::move(id));
}
template <class Self>
AnyView View<Self>::accessibilityLabel(std::string label) const {
    return detail::accessibilityLabel(erased(), std::move(label));
}
template <class Self>
template <class M>
AnyView View<Self>::modifier(M modifier) const {
    return AnyView(ModifiedContent<M>{{}, std::move(modifier), erased()});
}
template <class Self>
AnyView View<Self>::transition(AnyTransition transition) const {
    return detail::transition(erased(), transition);
}
template <class Self>
template <class T>
AnyView View<Self>::animation(std::optional<Animation> animation, const T& value) const {
    detail::WatchedValue watched{std::make_shared<const T>(value), [](const void* a, const void* b) {
                                     return *static_cast<const T*>(a) == *static_cast<const T*>(b);
                                 }};
    return detail::animation(erased(), std::move(animation), std::move(watched));
}
template <class Self>
AnyView View<Self>::onAppear(std::function<void()> action) const {
    return detail::onAppear(erased(), std::move(action));
}
template <class Self>
AnyView View<Self>::onDisappear(std::function<void()> action) const {
    return detail::onDisappear(erased(), std::move(action));
}
template <class Self>
template <class T, class F>
AnyView View<Self>::onChange(const T& value, F action) const {
    return detail::onChange<T>(erased(), value, std::function<void(const T&)>(std::move(action)));
}
template <class Self>
template <class T, class F>
AnyView View<Self>::onReceive(const Publisher<T>& publisher, F action) const {
    return detail::onReceive<T>(erased(), publisher, std::function<void(const T&)>(std::move(action)));
}

template <class F>
detail::PresentationRequest detail::presentationRequest(PresentationStyle style, Binding<bool> isPresented,
                                                        std::function<void()> onDismiss, F content) {
    PresentationRequest request;
    request.style = style;
    request.presented = isPresented.get();
    request.content = [content = std::move(content)] { return AnyView(content()); };
    request.resetBinding = [isPresented] { isPresented.set(false); };
    request.onDismiss = std::move(onDismiss);
    return request;
}
template <class T, class F>
detail::PresentationRequest detail::presentationRequest(PresentationStyle style, Binding<std::optional<T>> item,
                                                        std::function<void()> onDismiss, F content) {
    PresentationRequest request;
    request.style = style;
    request.resetBinding = [item] { item.set(std::nullopt); };
    request.onDismiss = std::move(onDismiss);
    if (std::optional<T> current = item.get()) {
        request.presented = true;
        request.identity = presentationIdentity(*current);
        request.content = [content = std::move(content), value = std::move(*current)] {
            return AnyView(content(value));
        };
    }
    return request;
}
template <class Self>
template <class F>
AnyView View<Self>::sheet(Binding<bool> isPresented, std::function<void()> onDismiss, F content) const {
    return detail::presentation(erased(), detail::presentationRequest(PresentationStyle::sheet, std::move(isPresented),
                                                                      std::move(onDismiss), std::move(content)));
}
template <class Self>
template <class T, class F>
AnyView View<Self>::sheet(Binding<std::optional<T>> item, std::function<void()> onDismiss, F content) const {
    return detail::presentation(erased(), detail::presentationRequest(PresentationStyle::sheet, std::move(item),
                                                                      std::move(onDismiss), std::move(content)));
}
template <class Self>
template <class F>
AnyView View<Self>::fullScreenCover(Binding<bool> isPresented, std::function<void()> onDismiss, F content) const {
    return detail::presentation(erased(),
                                detail::presentationRequest(PresentationStyle::fullScreenCover, std::move(isPresented),
                                                            std::move(onDismiss), std::move(content)));
}
template <class Self>
template <class T, class F>
AnyView View<Self>::fullScreenCover(Binding<std::optional<T>> item, std::function<void()> onDismiss,
                                    F content) const {
    return detail::presentation(erased(), detail::presentationRequest(PresentationStyle::fullScreenCover,
                                                                      std::move(item), std::move(onDismiss),
                                                                      std::move(content)));
}

template <class Self>
template <class F>
AnyView View<Self>::sheet(Binding<bool> isPresented, F content) const {
    return sheet(std::move(isPresented), nullptr, std::move(content));
}
template <class Self>
template <class T, class F>
AnyView View<Self>::sheet(Binding<std::optional<T>> item, F content) const {
    return sheet(std::move(item), nullptr, std::move(content));
}

template <class Self>
template <class F>
AnyView View<Self>::fullScreenCover(Binding<bool> isPresented, F content) const {
    return fullScreenCover(std::move(isPresented), nullptr, std::move(content));
}
template <class Self>
template <class T, class F>
AnyView View<Self>::fullScreenCover(Binding<std::optional<T>> item, F content) const {
    return fullScreenCover(std::move(item), nullptr, std::move(content));
}

}  // namespace platform

#include "platform/ui/ChangeObservers.hpp"
