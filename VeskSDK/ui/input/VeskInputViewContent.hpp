#pragma once
// What a field configuration carries to say what replaces the keyboard (or sits above it): nothing, or a view
// built from the native field each time the configuration is applied.
#include <functional>
#include <utility>

#include "platform/ui/View.hpp"

namespace vesk {

template <class Field>
struct VeskInputViewContent {
    // Empty: no custom view.
    std::function<platform::AnyView(Field&)> content;

    static VeskInputViewContent none() { return {}; }
    template <class F>
    static VeskInputViewContent view(F content) {
        return {[content = std::move(content)](Field& field) { return platform::AnyView(content(field)); }};
    }
};

}  // namespace vesk
