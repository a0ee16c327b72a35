#pragma once
// A window hosts one root view: it owns the view graph, the window's geometry and appearance (passed to the
// views through the environment), lays the tree out in the safe area and renders it to an image. The demo
// shows it on screen; tests drive it headless.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/reactive/AnyCancellable.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/Node.hpp"
#include "platform/ui/View.hpp"
#include "platform/ui/ViewGraph.hpp"
#include "platform/ui/graphics/Canvas.hpp"
#include "platform/ui/graphics/TextMeasurer.hpp"

namespace platform {

enum class InterfaceOrientation { unknown, portrait, portraitUpsideDown, landscapeRight, landscapeLeft };

// Posted on the default notification centre when a window turns, with its new InterfaceOrientation as the object.
inline constexpr const char* orientationDidChangeNotification = "orientationDidChange";

// The orientation the window is laid out in, for views that adapt to it.
struct InterfaceOrientationKey {
    using Value = InterfaceOrientation;
    static Value defaultValue() { return InterfaceOrientation::portrait; }
};

class Window {
public:
    // A phone-sized portrait window by default.
    explicit Window(AnyView root, Size size = {390, 844}, double scale = 3);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Content and appearance (each change re-evaluates the whole tree at the next update)
    void setRootView(AnyView root);
    void setSize(Size size);
    void setScale(double scale);
    void setSafeAreaInsets(EdgeInsets insets);
    void setColorScheme(ColorScheme scheme);
    void setLayoutDirection(LayoutDirection direction);
    void setOrientation(InterfaceOrientation orientation);
    void setImageResolver(ImageResolver resolver);
    // Text is shaped by pango unless a test installs another measurer (a fixed-width fake).
    void setTextMeasurer(std::shared_ptr<TextMeasurer> measurer);

    Size size() const { return size_; }
    double scale() const { return scale_; }
    EdgeInsets safeAreaInsets() const { return safeArea_; }
    InterfaceOrientation orientation() const { return orientation_; }

    // The cycle: update (re-evaluate what changed), layout, render. Each step runs the ones before it when
    // they are due, so `render()` alone gives a current picture.
    void update();
    void layout();
    Canvas render();
    bool savePng(const std::string& path);
    // True while an animation is being drawn: a host shows a frame now and then until it ends.
    bool isAnimating() const;

    // Events
    // Delivers a tap at a point in window coordinates to the frontmost view there; true when a view took it.
    bool tap(Point location);
    // Scrolls the innermost scroll view under `location` that can still move by `delta` (a wheel turn);
    // true when one moved.
    bool scroll(Point location, Point delta);
    // Drags from one point to another in `steps` even steps and lets go, to the innermost view under `from`
    // that accepts drags (a drag gesture, a scroll view); `predictedEnd` is where the drag would come to rest
    // (the end point itself for a slow drag). True when a view took the drag.
    bool drag(Point from, Point to) { return drag(from, to, to); }
    bool drag(Point from, Point to, Point predictedEnd, int steps = 4);
    // Dismisses the topmost presentation as a swipe would; false when nothing is presented.
    bool dismissTopPresentation();

    // Keyboard
    // The panel of the window's keyboard while a text input that needs it holds the focus: it covers the bottom
    // of the window, and views that respect the keyboard's safe area are laid out above it. A tap on it goes to
    // the focused input's custom input or accessory view, if it has one there.
    std::optional<Rect> keyboardFrame() const;

    // Reading
    Node* rootNode();
    // The presentation stack, bottom first, and where each is laid out.
    const std::vector<PresentedView*>& presentations();
    Rect presentationFrame(const PresentedView& presented) const;
    // The trees that can be inspected, frontmost first: the presentations from the top down, then the root.
    std::vector<Node*> roots();
    ViewGraph& graph() { return *graph_; }
    TextMeasurer& textMeasurer() { return *measurer_; }
    std::uint64_t layoutCount() const { return layoutCount_; }

private:
    void applyEnvironment();
    // The tree that takes input: the top presentation's, else the root's.
    Node* inputRoot();
    // The node under a point for drags and wheel turns: below any node that claims the hits of its content.
    static Node* deepestHit(Node& root, Point location);
    bool dragSheet(const PresentedView& sheet, Point from, Point to, Point predictedEnd);
    // Follows the window's own keyboard after every move announced on the notification centre.
    void keyboardMoved();
    // The safe area as the layout sees it: the window less its insets and the keyboard.
    Rect layoutSafeArea() const;
    void drawKeyboard(Canvas& canvas);
    bool tapKeyboard(Point location);

    std::shared_ptr<ViewGraph> graph_;
    std::shared_ptr<TextMeasurer> measurer_;
    Size size_;
    double scale_;
    EdgeInsets safeArea_;
    ColorScheme colorScheme_ = ColorScheme::light;
    LayoutDirection layoutDirection_ = LayoutDirection::leftToRight;
    InterfaceOrientation orientation_ = InterfaceOrientation::portrait;
    ImageResolver imageResolver_;
    bool needsLayout_ = true;
    double keyboardHeight_ = 0;
    std::vector<AnyCancellable> keyboardObservers_;
    std::uint64_t layoutCount_ = 0;
    // The surface of the last frame its caller let go of, drawn over by the next one.
    std::shared_ptr<SurfaceReserve> surfaces_ = std::make_shared<SurfaceReserve>();
};

// Wraps a root view the way a native host expects a view controller: it owns a window for the view.
class HostingController {
public:
    explicit HostingController(AnyView rootView, Size size = {390, 844}, double scale = 3)
        : window_(std::make_unique<Window>(std::move(rootView), size, scale)) {}
    void setRootView(AnyView rootView) { window_->setRootView(std::move(rootView)); }
    Window& window() { return *window_; }

private:
    std::unique_ptr<Window> window_;
};

}  // namespace platform
