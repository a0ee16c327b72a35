#pragma once
// The kit's multi-line notes input: the native multi-line text view with a placeholder behind it while the text
// is empty, a height that follows the content, the text-field section's emoji rule, and an optional done action
// on Return. The styled text field shows it in its multi-line mode.
//
// What the creator sees: every edit is written to `text` at once; `hasFocus` turns true when editing begins and
// false when it ends; setting `hasFocus` to true focuses the view at the next update (false never takes the
// focus away); `onCommit`, when set, runs on Return instead of a line break.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "VeskSDK/config/Config.hpp"
#include "platform/ui/Binding.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/View.hpp"
#include "platform/ui/native/TextView.hpp"

namespace vesk {

struct VeskEditor : platform::View<VeskEditor> {
    VeskEditor(std::string placeholder, platform::Binding<bool> hasFocus, std::function<void()> onCommit,
               std::optional<platform::EdgeInsets> padding, std::shared_ptr<Config> config,
               platform::Binding<std::string> text, double dynamicHeight)
        : placeholder(std::move(placeholder)), hasFocus(std::move(hasFocus)), onCommit(std::move(onCommit)),
          padding(padding), config(std::move(config)), text(std::move(text)), dynamicHeight(dynamicHeight) {}

    std::string placeholder;  // shown as given
    platform::Binding<bool> hasFocus;
    std::function<void()> onCommit;
    // Top, leading, bottom, trailing around the text; absent: the text view's default container inset.
    std::optional<platform::EdgeInsets> padding;
    std::shared_ptr<Config> config;
    platform::Binding<std::string> text;
    // The text view's current height: the creator's value first, then the measured content height.
    platform::State<double> dynamicHeight;
    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};

    platform::AnyView body() const;

    // The text view's container inset for `padding` (physical left and right in the `top, leading, bottom,
    // trailing` slots), with left and right exchanged when the language is written right to left.
    static platform::EdgeInsets textContainerInset(const std::optional<platform::EdgeInsets>& padding,
                                                   bool rightToLeft);

private:
    platform::AnyView placeholderView() const;
};

}  // namespace vesk
