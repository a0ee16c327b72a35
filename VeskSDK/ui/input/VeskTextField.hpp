#pragma once
// The kit's labelled, themed form field: an optional label, a rounded box with the input and an optional
// trailing icon or text, and an optional error message. The input is fixed at creation: single-line text,
// numeric (a decimal pad; the value holds an amount as typedAmountText reads it, the input shows it in the customer's
// marks, an amount too large is an error of the field's own, and numeric wins over multi-line) or the multi-line notes editor. Focus given by a tap on the
// field (after 0.5 s) or taken by Return is reported as "_focused" / "_lost_focus" of the "_text_field" control;
// focus the input takes or loses by itself is not.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/ui/foundation/VeskComponent.hpp"
#include "platform/ui/Binding.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct VeskTextField : platform::View<VeskTextField>, VeskTextFieldView<VeskTextField> {
    static constexpr std::string_view componentSlug = "_text_field";

    // A missing `error` binding never shows an error. `onTap` is kept for the screens that pass one; nothing
    // calls it.
    VeskTextField(std::shared_ptr<Config> config, std::optional<std::string> label,
                  std::optional<std::string> placeholder, std::optional<std::string> icon,
                  std::optional<std::string> trailingText, platform::Binding<std::string> text,
                  std::optional<platform::Binding<std::optional<std::string>>> error, std::function<void()> onCommit,
                  std::function<void()> onTap, std::function<void(const std::string&)> onValueChanged, bool isNumeric,
                  bool isMultiline, std::optional<std::string> viewLabel, PageMeta parentMeta);

    std::optional<std::string> viewLabel;
    PageMeta parentMeta;
    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    std::shared_ptr<Config> config;
    std::optional<std::string> label;        // a localization key
    std::optional<std::string> placeholder;  // shown as given
    std::optional<std::string> icon;         // an image asset name
    std::optional<std::string> trailingText; // shown as given
    platform::Binding<std::string> text;
    platform::Binding<std::optional<std::string>> error;  // a localization key; any value, "" too, is an error
    std::function<void()> onCommit;
    std::function<void()> onTap;
    std::function<void(const std::string&)> onValueChanged;
    bool isNumeric = false;
    bool isMultiline = false;

    // Colours of the current scheme
    platform::Color fgColor() const;
    platform::Color outlineColor() const;
    platform::Color bgColor() const;

    platform::AnyView body() const;
    platform::AnyView buildTextField() const;
    platform::AnyView buildTextEditor() const;

private:
    platform::AnyView buildNumericField() const;
    platform::AnyView trailingElement() const;
    // Stores the focus and reports it, on every assignment.
    void setTextFieldFocused(bool focused) const;

    platform::State<bool> isTextFieldFocused{false};
};

}  // namespace vesk
