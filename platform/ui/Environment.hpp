#pragma once
// Values that flow down the view tree: a parent sets them with a modifier and every descendant reads them.
#include <any>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

#include "platform/ui/DynamicProperty.hpp"
#include "platform/ui/Layout.hpp"
#include "platform/ui/graphics/Color.hpp"
#include "platform/ui/graphics/Font.hpp"
#include "platform/ui/ScaledImage.hpp"
#include "platform/ui/graphics/TextLayout.hpp"

namespace platform {

enum class ColorScheme { light, dark };

// Finds a named image asset; the host (or the kit) supplies it to the window.
using ImageResolver = std::function<std::optional<ScaledImage>(const std::string& name)>;

struct EnvironmentValues {
    // Appearance
    ColorScheme colorScheme = ColorScheme::light;
    LayoutDirection layoutDirection = LayoutDirection::leftToRight;
    double displayScale = 1;
    EdgeInsets safeAreaInsets;
    Size windowSize;  // the safe area is the window's bounds less the insets
    // How far the shown keyboard reaches up from the window's bottom edge (0 while it is hidden): the bottom of
    // the safe area is this or the bottom inset, whichever is larger, for views that respect the keyboard.
    double keyboardHeight = 0;
    // Text and colour, inherited by the subtree
    std::optional<Font> font;
    std::optional<Color> foregroundColor;
    // The accent of controls in the subtree: a text field's caret. None: the platform's own blue.
    std::optional<Color> accentColor;
    std::optional<int> lineLimit;
    TextAlignment multilineTextAlignment = TextAlignment::leading;
    TruncationMode truncationMode = TruncationMode::tail;
    double minimumScaleFactor = 1;
    // Interaction: `.disabled(true)` anywhere above turns this off for the whole subtree.
    bool isEnabled = true;
    // `.redacted(true)` anywhere above: texts and images draw as opaque grey blocks of their size, so a placeholder
    // keeps its shape while none of its words, figures or pictures can be read.
    bool isRedacted = false;
    // Assets
    ImageResolver imageResolver;

    // Custom keys: a key type declares `using Value = ...;` and `static Value defaultValue();`. A key that also
    // declares `static constexpr bool withinPresentation = true;` does not pass into what a view presents (a sheet
    // or a cover reads its default): a value that belongs to the presenting screen's own page.
    template <class Key>
    typename Key::Value get() const {
        auto it = custom_.find(std::type_index(typeid(Key)));
        if (it == custom_.end()) return Key::defaultValue();
        return std::any_cast<typename Key::Value>(it->second);
    }
    template <class Key>
    void set(typename Key::Value value) {
        custom_[std::type_index(typeid(Key))] = std::move(value);
        if constexpr (requires { Key::withinPresentation; }) {
            if (Key::withinPresentation) withinPresentation_.insert(std::type_index(typeid(Key)));
        }
    }
    // Whether any value set here stays with the presenting page.
    bool holdsValuesWithinPresentation() const { return !withinPresentation_.empty(); }
    // These values as presented content receives them: without the ones that stay with the presenting page.
    EnvironmentValues presented() const {
        EnvironmentValues copy = *this;
        for (const std::type_index& key : withinPresentation_) copy.custom_.erase(key);
        copy.withinPresentation_.clear();
        return copy;
    }

    // The colour that texts and shapes use without an explicit one.
    Color resolvedForeground() const;

private:
    std::map<std::type_index, std::any> custom_;
    std::set<std::type_index> withinPresentation_;
};

// A custom view's window onto the environment, read fresh each time the view is evaluated:
//   Environment<ColorScheme> colorScheme{&EnvironmentValues::colorScheme};
//   Environment<int> badge{EnvironmentKey<BadgeKey>{}};
template <class Key>
struct EnvironmentKey {};

template <class T>
class Environment {
public:
    explicit Environment(T EnvironmentValues::*member)
        : read_([member](const EnvironmentValues& e) { return e.*member; }), value_(read_(EnvironmentValues{})) {}
    template <class Key>
    explicit Environment(EnvironmentKey<Key>)
        : read_([](const EnvironmentValues& e) { return e.get<Key>(); }), value_(Key::defaultValue()) {}

    Environment(const Environment& other) : read_(other.read_), value_(other.value_), bound_(other.bound_) { bind(); }
    Environment& operator=(const Environment& other) {
        read_ = other.read_;
        value_ = other.value_;
        return *this;
    }

    const T& get() const { return value_; }
    const T& operator*() const { return value_; }
    const T* operator->() const { return &value_; }
    operator const T&() const { return value_; }  // NOLINT: reads as the value it wraps

private:
    void bind() {
        auto* binder = DynamicPropertyBinder::current();
        if (!binder || bound_) return;
        bound_ = true;
        value_ = read_(binder->environment());
    }
    std::function<T(const EnvironmentValues&)> read_;
    T value_;
    bool bound_ = false;
};

}  // namespace platform
