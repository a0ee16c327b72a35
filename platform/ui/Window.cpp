#include "platform/ui/Window.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/reactive/NotificationCenter.hpp"
#include "platform/ui/graphics/CachingTextMeasurer.hpp"
#include "platform/ui/graphics/PangoTextMeasurer.hpp"
#include "platform/ui/native/FirstResponder.hpp"

namespace platform {

namespace {
// Shaped texts kept per window: several screens of rows, each text at the few widths layout asks about.
constexpr std::size_t textCacheCapacity = 8192;

// Whether the rectangle's edges fall between device pixels, where nothing drawn up to them is antialiased.
bool onDevicePixels(const Rect& rect, double scale) {
    for (double v : {rect.minX() * scale, rect.minY() * scale, rect.width() * scale, rect.height() * scale})
        if (v != std::round(v)) return false;
    return true;
}

// A sheet leaves this much of the content above it in view, below the safe area.
constexpr double sheetTopGap = 10;
constexpr double sheetCornerRadius = 12;
// A sheet dragged down by this part of its height, or flung beyond twice that, is dismissed; a shorter drag
// lets it settle back.
constexpr double sheetDismissFraction = 0.25;
}  // namespace

Window::Window(AnyView root, Size size, double scale)
    : graph_(ViewGraph::make()),
      measurer_(std::make_shared<CachingTextMeasurer>(std::make_shared<PangoTextMeasurer>(), textCacheCapacity)),
      size_(size),
      scale_(scale) {
    graph_->setDidUpdate([this] { needsLayout_ = true; });
    graph_->setRoot(root);
    applyEnvironment();
    for (const char* name : {keyboardWillShowNotification, keyboardWillHideNotification})
        keyboardObservers_.push_back(
            NotificationCenter::defaultCenter().addObserver(name, [this](const Notification&) { keyboardMoved(); }));
}

Window::~Window() { graph_->setDidUpdate(nullptr); }

void Window::applyEnvironment() {
    EnvironmentValues env;
    env.colorScheme = colorScheme_;
    env.layoutDirection = layoutDirection_;
    env.displayScale = scale_;
    env.safeAreaInsets = safeArea_;
    env.windowSize = size_;
    env.keyboardHeight = keyboardHeight_;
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
    if (orientation == orientation_) return;
    orientation_ = orientation;
    applyEnvironment();
    NotificationCenter::defaultCenter().post(Notification{orientationDidChangeNotification, orientation, {}});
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
    Rect safe = layoutSafeArea();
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
        // A sheet's card runs to the window's bottom edge, but its content stays above the home indicator's
        // inset as above the keyboard: what a sheet pins to its foot is never drawn under either.
        if (p->presentationStyle() == PresentationStyle::fullScreenCover) area = area.intersection(safe);
        else area = area.intersection(Rect(0, 0, size_.width, safe.maxY()));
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
    const Color background = colorScheme_ == ColorScheme::dark ? Color::black : Color::white;
    Canvas canvas(int(std::ceil(size_.width * scale_)), int(std::ceil(size_.height * scale_)), scale_, surfaces_);
    // The keyboard panel is opaque, spans the window's width from its bottom edge and is drawn last: what lies
    // under it is left undrawn, not even cleared (the views, and above all the shadows and blurs that reach
    // under it). Only a panel on whole device pixels, whose edge the clip does not soften.
    const auto panel = keyboardFrame();
    const bool underPanelUndrawn = panel && onDevicePixels(*panel, scale_);
    if (underPanelUndrawn) {
        canvas.save();
        canvas.clip(Rect(0, 0, size_.width, panel->minY()));
    }
    canvas.clear(background);
    if (Node* root = graph_->root()) {
        RenderContext context{canvas, *measurer_, Rect({0, 0}, size_)};
        root->render(context);
        for (const auto& leaving : graph_->departing(Clock::current()->monotonicNow())) leaving->render(context);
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
    if (underPanelUndrawn) canvas.restore();
    drawKeyboard(canvas);
    return canvas;
}

bool Window::savePng(const std::string& path) { return render().writePng(path); }

bool Window::isAnimating() const {
    return Clock::current()->monotonicNow() < graph_->animationsEnd() || graph_->hasRepeatingAnimation();
}

bool Window::tap(Point location) {
    layout();
    if (keyboardFrame() && keyboardFrame()->contains(location)) return tapKeyboard(location);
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
    for (Node* node = deepestHit(*root, location); node; node = node->parent())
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
    Node* hit = deepestHit(*root, from);
    Node* target = hit;
    while (target && !target->acceptsDrag()) target = target->parent();
    std::vector<Node*> hearers;
    if (target) hearers.push_back(target);
    for (Node* node = hit; node; node = node->parent())
        if (node->observesDrags() && node != target) hearers.push_back(node);
    const auto& presented = graph_->presentations();
    if (!presented.empty() && presented.back()->presentationStyle() == PresentationStyle::sheet) {
        // A downward drag moves the sheet itself unless something in it takes the drag, or it starts in
        // a scroll view that is already at its top.
        bool down = to.y > from.y;
        if (!target || (down && target->typeName() == "ScrollView" && target->scrollOffset() <= 0))
            return dragSheet(*presented.back(), from, to, predictedEnd);
    }
    if (hearers.empty()) return false;
    // Handlers change state through invalidations, which wait for the next update: the nodes stay alive.
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) {
        Point at = from + (to - from) * (double(i) / steps);
        for (Node* node : hearers) node->handleDrag({DragEvent::Phase::changed, from, at, at});
    }
    for (Node* node : hearers) node->handleDrag({DragEvent::Phase::ended, from, to, predictedEnd});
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

Rect Window::layoutSafeArea() const {
    double bottom = std::max(safeArea_.bottom, keyboardHeight_);
    return Rect(safeArea_.leading, safeArea_.top, std::max(0.0, size_.width - safeArea_.horizontal()),
                std::max(0.0, size_.height - safeArea_.top - bottom));
}

void Window::keyboardMoved() {
    Keyboard& keyboard = FirstResponder::of(*this)->keyboard();
    double height = keyboard.isVisible() ? std::clamp(size_.height - keyboard.frame().minY(), 0.0, size_.height) : 0;
    if (height == keyboardHeight_) return;
    keyboardHeight_ = height;
    applyEnvironment();
}

std::optional<Rect> Window::keyboardFrame() const {
    if (keyboardHeight_ <= 0) return std::nullopt;
    return Rect(0, size_.height - keyboardHeight_, size_.width, keyboardHeight_);
}

namespace {

// Where the focused input's accessory view and input view sit in the keyboard panel, top down.
struct KeyboardParts {
    std::shared_ptr<InputView> accessory;
    Rect accessoryFrame;
    std::shared_ptr<InputView> input;
    Rect inputFrame;  // the system keys when there is no input view
};

KeyboardParts keyboardParts(Window& window, const Rect& panel) {
    KeyboardParts parts;
    parts.inputFrame = panel;
    auto responder = FirstResponder::of(window)->current();
    if (!responder) return parts;
    parts.accessory = responder->inputAccessoryView();
    parts.input = responder->inputView();
    if (parts.accessory) {
        double h = std::min(panel.height(), parts.accessory->height(panel.width()));
        parts.accessoryFrame = Rect(panel.minX(), panel.minY(), panel.width(), h);
        parts.inputFrame = Rect(panel.minX(), panel.minY() + h, panel.width(), panel.height() - h);
    }
    return parts;
}

// Lays the hosted view's window out at the size of its part of the panel.
Node* hostedRoot(InputView& view, const Rect& frame) {
    Window& host = view.hostWindow();
    if (host.size() != frame.size) host.setSize(frame.size);
    return host.rootNode();
}

void drawHosted(Canvas& canvas, InputView& view, const Rect& frame) {
    Node* root = hostedRoot(view, frame);
    if (!root) return;
    canvas.save();
    canvas.translate(frame.minX(), frame.minY());
    canvas.clip(Rect({0, 0}, frame.size));
    RenderContext context{canvas, view.hostWindow().textMeasurer(), Rect({0, 0}, frame.size)};
    root->render(context);
    canvas.restore();
}

// The system keyboard's look: a suggestion strip, three rows of letters, a row with the space bar.
void drawSystemKeys(Canvas& canvas, TextMeasurer& measurer, const Rect& area, bool dark) {
    const Color letterKey = dark ? Color::rgba8(107, 107, 107) : Color::white;
    const Color functionKey = dark ? Color::rgba8(70, 70, 70) : Color::rgba8(172, 176, 186);
    const Color label = dark ? Color::white : Color::black;
    const bool roomy = area.height() > 250;  // portrait: suggestions above, globe and microphone below
    const double top = area.minY() + (roomy ? 44 : 6);
    const double pitch = (area.maxY() - (roomy ? 76 : 4) - top) / 4;
    const double keyHeight = std::max(0.0, pitch - 11);
    const double gap = 6, side = 3;
    const double keyWidth = (area.width() - 2 * side - 9 * gap) / 10;
    auto key = [&](double x, double y, double w, const Color& fill, const std::string& text) {
        Path cap;
        cap.addRoundedRect(Rect(x, y, w, keyHeight), CornerRadii::all(5));
        canvas.fill(cap, fill);
        if (text.empty()) return;
        TextLayout layout = measurer.layout(AttributedText(text, {Font::system(text.size() > 1 ? 16 : 22), label, false}),
                                            TextOptions{});
        Size s = layout.size();
        canvas.drawText(layout, {x + (w - s.width) / 2, y + (keyHeight - s.height) / 2});
    };
    const char* rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    for (int r = 0; r < 3; ++r) {
        std::string letters = rows[r];
        double y = top + r * pitch;
        double x = area.minX() + side + (10 - double(letters.size())) * (keyWidth + gap) / 2;
        for (char c : letters) {
            key(x, y, keyWidth, letterKey, std::string(1, c));
            x += keyWidth + gap;
        }
    }
    // Shift and delete flank the last row of letters.
    double wide = keyWidth * 1.3;
    key(area.minX() + side, top + 2 * pitch, wide, functionKey, "⇧");
    key(area.maxX() - side - wide, top + 2 * pitch, wide, functionKey, "⌫");
    double y = top + 3 * pitch, side3 = keyWidth * 2.5;
    key(area.minX() + side, y, side3, functionKey, "123");
    key(area.minX() + side + side3 + gap, y, area.width() - 2 * (side + side3 + gap), letterKey, "space");
    key(area.maxX() - side - side3, y, side3, functionKey, "return");
}

// The system keyboard looks the same frame after frame while it stays where it is: it is drawn once into a
// picture of the whole panel (opaque, so its pixels copy back exactly) and copied onto every frame. Only a panel
// on whole device pixels of an untransformed canvas is kept, where the copy lands on the very pixels drawing
// would have touched.
struct KeyboardPicture {
    std::weak_ptr<TextMeasurer> measurer;
    Rect panel;
    double scale = 0;
    bool dark = false;
    std::unique_ptr<Canvas> picture;
};

Color panelColor(bool dark) { return dark ? Color::rgba8(43, 43, 45) : Color::rgba8(209, 211, 217); }

void drawPanel(Canvas& canvas, TextMeasurer& measurer, const Rect& panel, bool dark) {
    canvas.fill(panel, panelColor(dark));
    drawSystemKeys(canvas, measurer, panel, dark);
}

void drawKeptPanel(Canvas& canvas, const std::shared_ptr<TextMeasurer>& measurer, const Rect& panel, bool dark) {
    thread_local KeyboardPicture kept;
    if (kept.measurer.lock() != measurer || kept.panel != panel || kept.scale != canvas.scale() || kept.dark != dark) {
        kept = KeyboardPicture{measurer, panel, canvas.scale(), dark,
                               std::make_unique<Canvas>(static_cast<int>(std::lround(panel.width() * canvas.scale())),
                                                        static_cast<int>(std::lround(panel.height() * canvas.scale())),
                                                        canvas.scale())};
        kept.picture->translate(-panel.minX(), -panel.minY());
        drawPanel(*kept.picture, *measurer, panel, dark);
    }
    // The panel is opaque and on whole device pixels: a plain copy of its rows.
    canvas.copyPicture(*kept.picture, panel.origin);
}

}  // namespace

void Window::drawKeyboard(Canvas& canvas) {
    auto panel = keyboardFrame();
    if (!panel) return;
    bool dark = colorScheme_ == ColorScheme::dark;
    KeyboardParts parts = keyboardParts(*this, *panel);
    if (!parts.accessory && !parts.input && canvas.transform().isIdentity() && onDevicePixels(*panel, scale_) &&
        canvas.scale() == scale_) {
        drawKeptPanel(canvas, measurer_, *panel, dark);
        return;
    }
    canvas.fill(*panel, panelColor(dark));
    if (parts.accessory) drawHosted(canvas, *parts.accessory, parts.accessoryFrame);
    if (parts.input) drawHosted(canvas, *parts.input, parts.inputFrame);
    else drawSystemKeys(canvas, *measurer_, parts.inputFrame, dark);
}

bool Window::tapKeyboard(Point location) {
    KeyboardParts parts = keyboardParts(*this, *keyboardFrame());
    // The system keys are only drawn: typing comes from the host's real keyboard.
    for (auto [view, frame] : {std::pair{parts.accessory, parts.accessoryFrame}, std::pair{parts.input, parts.inputFrame}})
        if (view && frame.contains(location)) {
            hostedRoot(*view, frame);
            return view->hostWindow().tap(location - frame.origin);
        }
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

Node* Window::deepestHit(Node& root, Point location) {
    Node* hit = root.hitTest(location);
    while (hit && hit->hitBeneath()) hit = hit->hitBeneath();
    return hit;
}

Node* Window::inputRoot() {
    const auto& presented = graph_->presentations();
    return presented.empty() ? graph_->root() : presented.back()->presentedRoot();
}

}  // namespace platform
