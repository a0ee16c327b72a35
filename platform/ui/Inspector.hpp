#pragma once
// Finds views in a window's tree and reads what they show, for tests: by text, type name, id or accessibility
// label. Lookups that find nothing throw std::runtime_error naming what was looked for.
#include <functional>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/ui/Node.hpp"
#include "platform/ui/View.hpp"
#include "platform/ui/Window.hpp"

namespace platform {

class InspectedView {
public:
    InspectedView(Node& node, Window& window) : node_(&node), window_(&window) {}

    std::string typeName() const { return node_->typeName(); }
    // The text of the view, or of the first text inside it.
    std::string text() const;
    Rect frame() const;
    bool isEnabled() const;
    // The colour the view draws with, or that of the first leaf inside it that draws one.
    std::optional<Color> color() const;
    // The font of the view's text, or of the first text inside it.
    std::optional<Font> font() const;
    // How many times the body of this custom view (or the first custom view inside it) was evaluated.
    int bodyEvaluationCount() const;
    // Taps the centre of the view's frame through the window's hit testing.
    bool tap() const;

    Node& node() const { return *node_; }

private:
    Node* node_;
    Window* window_;
};

struct InspectedPresentation {
    PresentationStyle style;
    InspectedView content;
};

// Lookups search the presented views from the top down, then the window's root view.
class Inspector {
public:
    explicit Inspector(Window& window) : window_(window) {}

    InspectedView findText(const std::string& text) const;
    InspectedView findType(const std::string& typeName) const;
    template <class V>
    InspectedView find() const {
        return findType(demangledTypeName(typeid(V)));
    }
    InspectedView findID(const ViewID& id) const;
    InspectedView findAccessibilityLabel(const std::string& label) const;

    std::vector<InspectedView> findAll(const std::function<bool(const Node&)>& match) const;
    std::size_t countText(const std::string& text) const;
    std::size_t countType(const std::string& typeName) const;
    template <class V>
    std::size_t count() const {
        return countType(demangledTypeName(typeid(V)));
    }

    // The window's presentation stack, bottom first.
    std::vector<InspectedPresentation> presentations() const;
    // Dismisses the topmost sheet or cover as a swipe down would; false (and nothing happens) when none is shown.
    bool dismissTopSheet() const { return window_.dismissTopPresentation(); }

    bool savePng(const std::string& path) const { return window_.savePng(path); }

private:
    InspectedView findOne(const std::function<bool(const Node&)>& match, const std::string& what) const;
    Window& window_;
};

}  // namespace platform
