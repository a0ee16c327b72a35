#pragma once
// The kit's single-line search box: an optional label, a rounded box with an optional leading icon, the native
// field and a trailing slot (error icon, icon or short text), and an optional error line. Styled by the global
// "searchfields" section and the palette. It neither debounces nor searches: every edit is written to `text` and
// then handed to `onValueChanged`; the screen decides what to do with it.
//
// Analytics: a "_text_field" control; Return reports "<page>[_<label>]_text_field_lost_focus". Focus taken or
// lost by the native field itself reports nothing.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/ui/foundation/VeskComponent.hpp"
#include "platform/ui/Binding.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct VeskSearchField : platform::View<VeskSearchField>, VeskTextFieldView<VeskSearchField> {
    static constexpr std::string_view componentSlug = "_text_field";
    using ErrorBinding = platform::Binding<std::optional<std::string>>;

    // An absent `error` binding is a constant nil: the field never shows an error. `isNumeric` changes nothing.
    VeskSearchField(std::shared_ptr<Config> config, std::optional<std::string> label,
                    std::optional<std::string> placeholder, std::optional<std::string> icon,
                    std::optional<std::string> trailingText, platform::Binding<std::string> text,
                    std::optional<ErrorBinding> error, std::function<void()> onCommit,
                    std::function<void(const std::string&)> onValueChanged, bool isNumeric,
                    std::optional<std::string> viewLabel, PageMeta parentMeta);

    std::optional<std::string> viewLabel;
    PageMeta parentMeta;
    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    std::shared_ptr<Config> config;
    std::optional<std::string> label;        // localization key
    std::optional<std::string> placeholder;  // shown as given: callers localize it
    std::optional<std::string> icon;         // image asset name
    std::optional<std::string> trailingText;  // shown as given
    platform::Binding<std::string> text;
    ErrorBinding error;  // localization key of the message; any value is the error state
    std::function<void()> onCommit;
    std::function<void(const std::string&)> onValueChanged;
    bool isNumeric = false;
    platform::State<bool> isTextFieldFocused{false};

    platform::AnyView body() const;

    // The focus with a report of every assignment: "_focused" when it is now true, "_lost_focus" when false.
    void setTextFieldFocused(bool focused) const;

private:
    platform::AnyView box() const;
    platform::AnyView nativeField() const;
    platform::AnyView iconImage(const std::string& name) const;
    std::optional<platform::AnyView> trailingSlot() const;
};

}  // namespace vesk
