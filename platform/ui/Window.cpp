#include "platform/ui/Window.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/graphics/CachingTextMeasurer.hpp"
#include "platform/ui/graphics/PangoTextMeasurer.hpp"

namespace platform {

namespace {
// Shaped texts kept per window: several screens of rows, each text at the few widths layout asks about.
constexpr std::size_t textCacheCapacity = 8192;

std::uint64_t nextLayoutPass() {
    // Passes are numbered across windows so a node's measurement cache can never be mistaken for current.
    static std::uint64_t pass = 0;
    return ++pass;
}
}  // namespace

Window::Window(AnyView root, Size size, double scale)
    : graph_(ViewGraph::make()),
      measurer_(std::make_shared<CachingTextMeasurer>(std::make_shared<PangoTextMeasurer>(), textCacheCapacity)),
      size_(size),
      scale_(scale) {
    graph_->setDidUpdate([this] { needsLayout_ = true; });
    graph_->setRoot(root);
    applyEnvironment();
}

Window::~Window() { graph_->setDidUpdate(nullptr); }

void Window::applyEnvironment() {
    EnvironmentValues env;
    env.colorScheme = colorScheme_;
    env.layoutDirection = layoutDirection_;
    env.displayScale = scale_;
    env.safeAreaInsets = safeArea_;
    env.windowSize = size_;
    env.imageResolver = imageResolver_;
    env.set<InterfaceOrientationKey>(orientation_);
    graph_->setEnvironment(std::move(env));
    needsLayout_ = true;
}

void Window::setRootView(AnyView root) {
    graph_->setRoot(root);
    needsLayout_ = true;
}
void Window::setSize(Size size) {
    size_ = size;
    applyEnvironment();
}
void Window::setScale(double scale) {
    scale_ = scale;
    applyEnvironment();
}
void Window::setSafeAreaInsets(EdgeInsets insets) {
    safeArea_ = insets;
    applyEnvironment();
}
void Window::setColorScheme(ColorScheme scheme) {
    colorScheme_ = scheme;
    applyEnvironment();
}
void Window::setLayoutDirection(LayoutDirection direction) {
    layoutDirection_ = direction;
    applyEnvironment();
}
void Window::setOrientation(InterfaceOrientation orientation) {
    orientation_ = orientation;
    applyEnvironment();
}
void Window::setImageResolver(ImageResolver resolver) {
    imageResolver_ = std::move(resolver);
    applyEnvironment();
}
void Window::setTextMeasurer(std::shared_ptr<TextMeasurer> measurer) {
    measurer_ = std::move(measurer);
    needsLayout_ = true;
}

void Window::update() { graph_->update(); }

void Window::layout() {
    update();
    if (!needsLayout_ || !graph_->root()) return;
    needsLayout_ = false;
    ++layoutCount_;
    LayoutContext context{*measurer_, nextLayoutPass()};
    // The root is offered the safe area and centred in it.
    Rect safe(safeArea_.leading, safeArea_.top, std::max(0.0, size_.width - safeArea_.horizontal()),
              std::max(0.0, size_.height - safeArea_.vertical()));
    Node* root = graph_->root();
    Size s = root->measure(ProposedSize(safe.size), context);
    s.width = std::isfinite(s.width) ? s.width : safe.width();
    s.height = std::isfinite(s.height) ? s.height : safe.height();
    root->place(Rect(alignedOrigin(s, safe, Alignment::center), s), context);
    // Layout may build views (geometry readers); their appear actions run now.
    graph_->update();
}

Canvas Window::render() {
    layout();
    Canvas canvas(int(std::ceil(size_.width * scale_)), int(std::ceil(size_.height * scale_)), scale_);
    canvas.clear(colorScheme_ == ColorScheme::dark ? Color::black : Color::white);
    if (Node* root = graph_->root()) {
        RenderContext context{canvas, *measurer_, Rect({0, 0}, size_)};
        root->render(context);
    }
    return canvas;
}

bool Window::savePng(const std::string& path) { return render().writePng(path); }

bool Window::tap(Point location) {
    layout();
    Node* root = graph_->root();
    if (!root) return false;
    TapEvent event{location};
    for (Node* node = root->hitTest(location); node; node = node->parent())
        if (node->handleTap(event)) {
            graph_->update();
            return true;
        }
    return false;
}

bool Window::scroll(Point location, Point delta) {
    layout();
    Node* root = graph_->root();
    if (!root) return false;
    ScrollEvent event{location, delta};
    for (Node* node = root->hitTest(location); node; node = node->parent())
        if (node->handleScroll(event)) {
            layout();
            return true;
        }
    return false;
}

bool Window::drag(Point from, Point to, Point predictedEnd, int steps) {
    layout();
    Node* root = graph_->root();
    if (!root) return false;
    Node* target = root->hitTest(from);
    while (target && !target->acceptsDrag()) target = target->parent();
    if (!target) return false;
    // Handlers change state through invalidations, which wait for the next update: the target stays alive.
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) {
        Point at = from + (to - from) * (double(i) / steps);
        target->handleDrag({DragEvent::Phase::changed, from, at, at});
    }
    target->handleDrag({DragEvent::Phase::ended, from, to, predictedEnd});
    graph_->update();
    layout();
    return true;
}

Node* Window::rootNode() {
    layout();
    return graph_->root();
}

}  // namespace platform
