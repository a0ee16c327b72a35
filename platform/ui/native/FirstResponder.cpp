/*
 * Tracks which responder holds the focus in each window and drives that window's keyboard from it.
 * A process-wide registry maps each live view graph to its FirstResponder and lists every
 * FirstResponder made, purging expired entries lazily; posting the resign notification resigns
 * them all. Responders reach their FirstResponder through a weak pointer and forward become,
 * resign and reload to it. It runs the should/did callbacks in order, then shows or hides the
 * keyboard at a height taken from the responder's input views.
 */
#include "platform/ui/native/FirstResponder.hpp"

#include <algorithm>
#include <utility>

#include "platform/reactive/NotificationCenter.hpp"
#include "platform/ui/ViewGraph.hpp"
#include "platform/ui/Window.hpp"

namespace platform {

namespace {

struct Registry {
    // Registries of windows, kept while their view graph lives.
    std::vector<std::pair<std::weak_ptr<ViewGraph>, std::shared_ptr<FirstResponder>>> windows;
    // Every registry made, for resignAll.
    std::vector<std::weak_ptr<FirstResponder>> all;
    AnyCancellable resignObserver;

    void purge() {
        // Entries are removed only here, so a destroyed graph's registry stays until the next
        // make, of or resignAll.
        std::erase_if(windows, [](const auto& entry) { return entry.first.expired(); });
        std::erase_if(all, [](const auto& r) { return r.expired(); });
    }
};

Registry& registry() {
    // Never destroyed: its observer must not outlive the notification centre at exit.
    static Registry* r = [] {
        auto* made = new Registry;
        made->resignObserver = NotificationCenter::defaultCenter().addObserver(
            resignFirstResponderNotification, [](const Notification&) { FirstResponder::resignAll(); });
        return made;
    }();
    return *r;
}

}  // namespace

// Responder ---------------------------------------------------------------------------------------------------------

Responder::~Responder() = default;

bool Responder::becomeFirstResponder() {
    auto w = window();
    return w && w->become(*this);
}

bool Responder::resignFirstResponder() {
    auto w = window();
    // A responder in no window holds no focus, so resigning it succeeds.
    return !w || w->resign(*this);
}

bool Responder::isFirstResponder() const {
    auto w = window();
    return w && w->current().get() == this;
}

void Responder::setWindow(const std::shared_ptr<FirstResponder>& window) {
    auto old = this->window();
    if (old == window) return;
    // Leaving the old window forces a resign there, so the responder cannot refuse and no focus is
    // left pointing at it.
    if (old) old->resign(*this, true);
    window_ = window;
}

void Responder::reloadInputViews() {
    if (auto w = window()) w->reloadInputViews(*this);
}

// FirstResponder ----------------------------------------------------------------------------------------------------

std::shared_ptr<FirstResponder> FirstResponder::make(Size windowSize) {
    // A registry without a graph always answers windowSize from this stored size.
    auto r = std::make_shared<FirstResponder>(std::weak_ptr<ViewGraph>{}, windowSize);
    auto& reg = registry();
    reg.purge();
    reg.all.push_back(r);
    return r;
}

std::shared_ptr<FirstResponder> FirstResponder::of(Window& window) { return of(window.graph()); }

std::shared_ptr<FirstResponder> FirstResponder::of(ViewGraph& graph) {
    auto& reg = registry();
    reg.purge();
    // Linear search, so a graph seen before gets back the same registry with its focus and
    // keyboard.
    for (auto& [g, r] : reg.windows)
        if (g.lock().get() == &graph) return r;
    auto r = std::make_shared<FirstResponder>(graph.weak_from_this(), Size{});
    reg.windows.emplace_back(graph.weak_from_this(), r);
    reg.all.push_back(r);
    return r;
}

void FirstResponder::resignAll() {
    auto& reg = registry();
    reg.purge();
    auto all = reg.all;  // resigning may make or drop registries
    for (auto& weak : all)
        if (auto r = weak.lock()) r->resignCurrent();
}

Size FirstResponder::windowSize() const {
    if (auto g = graph_.lock()) return g->environment().windowSize;
    return size_;
}

bool FirstResponder::become(Responder& responder) {
    // Asking again while already holding the focus succeeds without any callbacks.
    if (current().get() == &responder) return true;
    auto self = responder.weak_from_this();
    // Only a responder owned by a shared_ptr and assigned to this window can take its focus.
    if (self.expired() || responder.window().get() != this) return false;
    if (!responder.canBecomeFirstResponder() || !responder.shouldBecomeFirstResponder()) return false;
    if (auto previous = current()) {
        if (!previous->shouldResignFirstResponder()) return false;
        // The focus is cleared before didResign, so the old responder already reports not being
        // first responder. The keyboard is not hidden here, so moving the focus goes straight to
        // showing it at the new height.
        current_.reset();
        previous->didResignFirstResponder(false);
    }
    current_ = self;
    responder.didBecomeFirstResponder();
    // The responder may have given the focus away again while hearing that it got it.
    if (current().get() != &responder) return false;
    showKeyboardFor(responder, true);
    return true;
}

bool FirstResponder::resign(Responder& responder, bool forced) {
    if (current().get() != &responder) return true;
    if (!forced && !responder.shouldResignFirstResponder()) return false;
    current_.reset();
    responder.didResignFirstResponder(forced);
    // The keyboard hides only if didResign did not hand the focus to another responder. The result
    // is false if the responder took the focus back during that callback.
    if (!current()) keyboard_.hide(windowSize());
    return current().get() != &responder;
}

bool FirstResponder::resignCurrent() {
    auto r = current();
    return !r || resign(*r);
}

void FirstResponder::reloadInputViews(Responder& responder) {
    // Calls for any responder but the current one are ignored; newlyFocused is false because the
    // focus itself did not change.
    if (current().get() == &responder) showKeyboardFor(responder, false);
}

void FirstResponder::showKeyboardFor(Responder& responder, bool newlyFocused) {
    Size size = windowSize();
    if (!responder.needsKeyboard()) {
        keyboard_.hide(size);
        return;
    }
    auto input = responder.inputView();
    auto accessory = responder.inputAccessoryView();
    // The height is the input view's at the window width, or the system keyboard's, plus any
    // accessory bar: a 300-point input view with a 44-point accessory gives 344.
    double height = input ? input->height(size.width) : Keyboard::systemHeight(size);
    if (accessory) height += accessory->height(size.width);
    keyboard_.show(size, height, newlyFocused);
}

}  // namespace platform
