/*
 * Test helpers that find a window's native controls by walking its view tree and act on them
 * through the same paths a person uses. Lookups lay the window out first, so frames and the tree
 * are current. Focus goes through a tap on the control's centre, and typing goes through sendText
 * and sendKey, as the host's keyboard does.
 */
#include "platform/ui/native/NativeInspector.hpp"

#include <stdexcept>

#include "platform/ui/native/KeyInput.hpp"
#include "platform/ui/native/ViewRepresentable.hpp"

namespace platform {

namespace {
// Pre-order, depth first: a node's own represented view wins over any in its children, and null
// children are skipped.
NativeView* firstNativeIn(const Node& node) {
    if (auto* v = representedView(node)) return v;
    for (const auto& c : node.children())
        if (c)
            if (auto* v = firstNativeIn(*c)) return v;
    return nullptr;
}
// The same pre-order walk as firstNativeIn, collecting every represented view instead of stopping
// at the first.
void collect(const Node& node, std::vector<NativeView*>& out) {
    if (auto* v = representedView(node)) out.push_back(v);
    for (const auto& c : node.children())
        if (c) collect(*c, out);
}
template <class T>
T& as(NativeView& view, const char* what) {
    auto* t = dynamic_cast<T*>(&view);
    // The message names the expected control type.
    if (!t) throw std::runtime_error(std::string("the native control is no ") + what);
    return *t;
}
}  // namespace

std::vector<NativeView*> NativeInspector::nativeViews() const {
    std::vector<NativeView*> out;
    window_.layout();
    // Controls come out in the order of the window's roots, each root's tree in pre-order.
    for (Node* root : window_.roots()) collect(*root, out);
    return out;
}

NativeView& NativeInspector::nativeView(const ViewID& id) const {
    window_.layout();
    NativeView* v = firstNativeIn(inspector_.findID(id).node());
    // The id's view exists but no node under it represents a native control.
    if (!v) throw std::runtime_error("no native control in the view with the id");
    return *v;
}

TextField& NativeInspector::textField(const ViewID& id) const { return as<TextField>(nativeView(id), "TextField"); }
TextView& NativeInspector::textView(const ViewID& id) const { return as<TextView>(nativeView(id), "TextView"); }

bool NativeInspector::focus(const ViewID& id) { return focus(nativeView(id)); }

bool NativeInspector::focus(NativeView& view) {
    // The tap may rebuild the screen (a field that loses focus commits its text) and drop this very view: kept alive
    // to the answer, which is then no.
    const std::shared_ptr<Responder> kept = view.shared_from_this();
    window_.layout();
    // The control is focused only if the tap lands on it and it accepts the focus; the answer is
    // read afterwards.
    window_.tap(view.frame().center());
    return view.isFirstResponder();
}

bool NativeInspector::resign() { return FirstResponder::of(window_)->resignCurrent(); }

std::shared_ptr<Responder> NativeInspector::firstResponder() const { return FirstResponder::of(window_)->current(); }

TextInputControl* NativeInspector::focusedText() const {
    // Null when nothing is focused or the focused responder is not a text control.
    return dynamic_cast<TextInputControl*>(firstResponder().get());
}

bool NativeInspector::type(std::string_view text) { return sendText(window_, text); }

bool NativeInspector::backspace() { return sendKey(window_, "backspace"); }

bool NativeInspector::pressReturn() { return sendKey(window_, "return"); }

// Selects in the focused text control only; false without one or when it refuses the range.
bool NativeInspector::select(unicode::Utf16Range range) {
    auto* t = focusedText();
    return t && t->select(range);
}

Keyboard& NativeInspector::keyboard() const { return FirstResponder::of(window_)->keyboard(); }

std::optional<Rect> NativeInspector::keyboardFrame() const {
    auto& k = keyboard();
    // A hidden keyboard still has a frame, its last one below the window edge, but reads as absent
    // here.
    return k.isVisible() ? std::optional<Rect>(k.frame()) : std::nullopt;
}

}  // namespace platform
