#include "platform/ui/Window.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/graphics/CachingTextMeasurer.hpp"
#include "platform/ui/graphics/PangoTextMeasurer.hpp"

namespace platform {

namespace {
// Shaped texts kept per window: several screens of rows, each text at the few widths layout asks about.
constexpr std::size_t textCacheCapacity = 8192;

// A sheet leaves this much of the content above it in view, below the safe area.
constexpr double sheetTopGap = 10;
constexpr double sheetCornerRadius = 12;
// A sheet dragged down by this part of its height, or flung beyond twice that, is dismissed; a shorter drag
// lets it settle back.
constexpr double sheetDismissFraction = 0.25;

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
    // Presentations are laid out like the root, each in its own area.
    auto presented = graph_->presentations();
    for (PresentedView* p : presented) {
        Node* content = p->presentedRoot();
        Rect area = presentationFrame(*p);
        if (p->presentationStyle() == PresentationStyle::fullScreenCover) area = area.intersection(safe);
        Size cs = content->measure(ProposedSize(area.size), context);
        cs.width = std::isfinite(cs.width) ? cs.width : area.width();
        cs.height = std::isfinite(cs.height) ? cs.height : area.height();
        content->place(Rect(alignedOrigin(cs, area, Alignment::center), cs), context);
    }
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
        Color background = colorScheme_ == ColorScheme::dark ? Color::black : Color::white;
        for (PresentedView* p : graph_->presentations()) {
            Rect area = presentationFrame(*p);
            if (p->presentationStyle() == PresentationStyle::sheet) {
                // The content under a sheet is dimmed; the card's lower corners lie below the window.
                canvas.fill(Rect({0, 0}, size_), Color::black.opacity(0.3));
                Path card;
                card.addRoundedRect(Rect(area.origin, {area.width(), area.height() + sheetCornerRadius}),
                                    CornerRadii::all(sheetCornerRadius));
                canvas.fill(card, background);
            } else {
                canvas.fill(area, background);
            }
            p->presentedRoot()->render(context);
        }
    }
    return canvas;
}

bool Window::savePng(const std::string& path) { return render().writePng(path); }

bool Window::tap(Point location) {
    layout();
    Node* root = inputRoot();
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
    Node* root = inputRoot();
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
    Node* root = inputRoot();
    if (!root) return false;
    Node* target = root->hitTest(from);
    while (target && !target->acceptsDrag()) target = target->parent();
    const auto& presented = graph_->presentations();
    if (!presented.empty() && presented.back()->presentationStyle() == PresentationStyle::sheet) {
        // A downward drag moves the sheet itself unless something in it takes the drag, or it starts in
        // a scroll view that is already at its top.
        bool down = to.y > from.y;
        if (!target || (down && target->typeName() == "ScrollView" && target->scrollOffset() <= 0))
            return dragSheet(*presented.back(), from, to, predictedEnd);
    }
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

bool Window::dragSheet(const PresentedView& sheet, Point from, Point to, Point predictedEnd) {
    Rect area = presentationFrame(sheet);
    if (!area.contains(from)) return false;
    double limit = area.height() * sheetDismissFraction;
    if (to.y - from.y > limit || predictedEnd.y - from.y > 2 * limit) dismissTopPresentation();
    return true;
}

bool Window::dismissTopPresentation() {
    layout();
    const auto& presented = graph_->presentations();
    if (presented.empty()) return false;
    presented.back()->dismiss();
    needsLayout_ = true;
    graph_->update();
    layout();
    return true;
}

Node* Window::rootNode() {
    layout();
    return graph_->root();
}

const std::vector<PresentedView*>& Window::presentations() {
    layout();
    return graph_->presentations();
}

Rect Window::presentationFrame(const PresentedView& presented) const {
    if (presented.presentationStyle() == PresentationStyle::fullScreenCover) return Rect({0, 0}, size_);
    double top = std::min(size_.height, safeArea_.top + sheetTopGap);
    return Rect(0, top, size_.width, size_.height - top);
}

std::vector<Node*> Window::roots() {
    layout();
    std::vector<Node*> out;
    const auto& presented = graph_->presentations();
    for (auto it = presented.rbegin(); it != presented.rend(); ++it) out.push_back((*it)->presentedRoot());
    if (graph_->root()) out.push_back(graph_->root());
    return out;
}

Node* Window::inputRoot() {
    const auto& presented = graph_->presentations();
    return presented.empty() ? graph_->root() : presented.back()->presentedRoot();
}

}  // namespace platform
