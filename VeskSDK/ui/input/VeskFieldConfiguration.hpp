#pragma once
// The description of one native single-line field shown through `VeskField`: how the field is made, how its
// text and focus are bound to the screen's state, its look and traits, the views that replace the keyboard or
// sit above it, the answers and news of its delegate callbacks, and a last hook on the native field.
//
//   auto config = VeskField<VeskPaddedField>::Configuration([] { return std::make_shared<VeskPaddedField>(8, 0, 8, 0); })
//                     .value(text)
//                     .placeholder("Name")
//                     .focused(isFocused);
//
// A configuration is a value refined by builders: each returns a copy with the settings it names replaced and
// never changes the receiver; a later call replaces an earlier one, closures included. The bridge reads the
// settings through `settings()`; nothing else does.
#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "VeskSDK/ui/input/BaseVeskField.hpp"
#include "VeskSDK/ui/input/Formatter.hpp"
#include "VeskSDK/ui/input/VeskInputViewContent.hpp"
#include "platform/ui/Binding.hpp"
#include "platform/ui/graphics/Color.hpp"
#include "platform/ui/graphics/Font.hpp"
#include "platform/ui/native/TextInputTraits.hpp"

namespace vesk {

// The bound text of a field: pushed into the native field at each update, written back at each change.
template <class Field>
struct VeskFieldValueState {
    std::function<void(Field&)> updateViewValue;
    std::function<void(Field&)> onViewValueChanged;
};

// The bound focus of a field: whether it names this field, whether it is empty, and how to change it.
struct VeskFieldFocusState {
    std::function<bool()> isSet;
    std::function<bool()> isUnset;
    std::function<void()> set;
    std::function<void()> unset;
};

template <class Field>
class VeskFieldConfiguration {
public:
    using ValueState = VeskFieldValueState<Field>;
    using FocusState = VeskFieldFocusState;
    using InputContent = VeskInputViewContent<Field>;
    using Range = platform::unicode::Utf16Range;

    struct Settings {
        std::function<std::shared_ptr<Field>()> makeTextFieldHandler;
        std::optional<ValueState> valueState;
        std::optional<std::string> placeholder;
        std::optional<platform::Font> font;
        std::optional<platform::Color> textColor;
        std::optional<platform::NativeTextAlignment> textAlignment;
        std::optional<bool> clearsOnBeginEditing;
        std::optional<bool> clearsOnInsertion;
        bool allowingEmoji = true;
        std::optional<platform::TextFieldViewMode> clearButtonMode;
        std::optional<FocusState> focusState;
        bool stretchesHorizontally = true;
        bool stretchesVertically = false;
        InputContent inputViewContent;
        InputContent inputAccessoryViewContent;
        std::function<bool(Field&)> shouldBeginEditingHandler = [](Field&) { return true; };
        std::function<void(Field&)> onBeganEditingHandler = [](Field&) {};
        std::function<bool(Field&)> shouldEndEditingHandler = [](Field&) { return true; };
        std::function<void(Field&, platform::DidEndEditingReason)> onEndedEditingHandler =
            [](Field&, platform::DidEndEditingReason) {};
        std::function<bool(Field&, Range, const std::string&)> shouldChangeCharactersHandler =
            [](Field&, Range, const std::string&) { return true; };
        std::function<void(Field&)> onChangedSelectionHandler = [](Field&) {};
        std::function<bool(Field&)> shouldClearHandler = [](Field&) { return true; };
        std::function<bool(Field&)> shouldReturnHandler = [](Field&) { return true; };
        std::optional<platform::KeyboardType> keyboardType;
        std::optional<platform::KeyboardAppearance> keyboardAppearance;
        std::optional<platform::ReturnKeyType> returnKeyType;
        std::optional<std::string> textContentType;
        std::optional<bool> isSecureTextEntry;
        std::optional<bool> enablesReturnKeyAutomatically;
        std::optional<platform::AutocapitalizationType> autocapitalizationType;
        std::optional<platform::AutocorrectionType> autocorrectionType;
        std::optional<platform::SpellCheckingType> spellCheckingType;
        std::optional<platform::SmartQuotesType> smartQuotesType;
        std::optional<platform::SmartDashesType> smartDashesType;
        std::optional<platform::SmartInsertDeleteType> smartInsertDeleteType;
        std::function<void(Field&)> configureHandler = [](Field&) {};
    };

    // Creation: a plain `BaseVeskField`, or fields made by `makeTextField`.
    VeskFieldConfiguration()
        requires std::same_as<Field, BaseVeskField>
        : VeskFieldConfiguration([] { return std::make_shared<BaseVeskField>(); }) {}
    explicit VeskFieldConfiguration(std::function<std::shared_ptr<Field>()> makeTextField) {
        s_.makeTextFieldHandler = std::move(makeTextField);
    }

    const Settings& settings() const { return s_; }

    // Text and look ------------------------------------------------------------------------------------------
    // Absent allows emoji.
    VeskFieldConfiguration allowEmoji(std::optional<bool> allow) const {
        return with(&Settings::allowingEmoji, allow.value_or(true));
    }
    VeskFieldConfiguration placeholder(std::optional<std::string> text) const {
        return with(&Settings::placeholder, std::move(text));
    }
    VeskFieldConfiguration font(std::optional<platform::Font> font) const { return with(&Settings::font, font); }
    VeskFieldConfiguration textColor(std::optional<platform::Color> color) const {
        return with(&Settings::textColor, color);
    }
    VeskFieldConfiguration textAlignment(std::optional<platform::NativeTextAlignment> alignment) const {
        return with(&Settings::textAlignment, alignment);
    }
    VeskFieldConfiguration clearsOnBeginEditing(std::optional<bool> on) const {
        return with(&Settings::clearsOnBeginEditing, on);
    }
    VeskFieldConfiguration clearsOnInsertion(std::optional<bool> on) const {
        return with(&Settings::clearsOnInsertion, on);
    }
    VeskFieldConfiguration clearButtonMode(std::optional<platform::TextFieldViewMode> mode) const {
        return with(&Settings::clearButtonMode, mode);
    }
    VeskFieldConfiguration stretches(bool horizontal, bool vertical) const {
        auto copy = *this;
        copy.s_.stretchesHorizontally = horizontal;
        copy.s_.stretchesVertically = vertical;
        return copy;
    }

    // Input views --------------------------------------------------------------------------------------------
    VeskFieldConfiguration inputView(InputContent content) const {
        return with(&Settings::inputViewContent, std::move(content));
    }
    VeskFieldConfiguration inputAccessoryView(InputContent content) const {
        return with(&Settings::inputAccessoryViewContent, std::move(content));
    }

    // Delegate answers and news ------------------------------------------------------------------------------
    VeskFieldConfiguration configure(std::function<void(Field&)> handler) const {
        return with(&Settings::configureHandler, std::move(handler));
    }
    VeskFieldConfiguration shouldBeginEditing(std::function<bool(Field&)> handler) const {
        return with(&Settings::shouldBeginEditingHandler, std::move(handler));
    }
    VeskFieldConfiguration onBeganEditing(std::function<void(Field&)> handler) const {
        return with(&Settings::onBeganEditingHandler, std::move(handler));
    }
    VeskFieldConfiguration shouldEndEditing(std::function<bool(Field&)> handler) const {
        return with(&Settings::shouldEndEditingHandler, std::move(handler));
    }
    VeskFieldConfiguration onEndedEditing(std::function<void(Field&, platform::DidEndEditingReason)> handler) const {
        return with(&Settings::onEndedEditingHandler, std::move(handler));
    }
    VeskFieldConfiguration shouldChangeCharacters(std::function<bool(Field&, Range, const std::string&)> handler) const {
        return with(&Settings::shouldChangeCharactersHandler, std::move(handler));
    }
    VeskFieldConfiguration onChangedSelection(std::function<void(Field&)> handler) const {
        return with(&Settings::onChangedSelectionHandler, std::move(handler));
    }
    VeskFieldConfiguration shouldClear(std::function<bool(Field&)> handler) const {
        return with(&Settings::shouldClearHandler, std::move(handler));
    }
    VeskFieldConfiguration shouldReturn(std::function<bool(Field&)> handler) const {
        return with(&Settings::shouldReturnHandler, std::move(handler));
    }

    // Traits -------------------------------------------------------------------------------------------------
    VeskFieldConfiguration keyboardType(std::optional<platform::KeyboardType> v) const {
        return with(&Settings::keyboardType, v);
    }
    VeskFieldConfiguration keyboardAppearance(std::optional<platform::KeyboardAppearance> v) const {
        return with(&Settings::keyboardAppearance, v);
    }
    VeskFieldConfiguration returnKeyType(std::optional<platform::ReturnKeyType> v) const {
        return with(&Settings::returnKeyType, v);
    }
    VeskFieldConfiguration textContentType(std::optional<std::string> v) const {
        return with(&Settings::textContentType, std::move(v));
    }
    VeskFieldConfiguration isSecureTextEntry(std::optional<bool> v) const { return with(&Settings::isSecureTextEntry, v); }
    VeskFieldConfiguration enablesReturnKeyAutomatically(std::optional<bool> v) const {
        return with(&Settings::enablesReturnKeyAutomatically, v);
    }
    VeskFieldConfiguration autocapitalizationType(std::optional<platform::AutocapitalizationType> v) const {
        return with(&Settings::autocapitalizationType, v);
    }
    VeskFieldConfiguration autocorrectionType(std::optional<platform::AutocorrectionType> v) const {
        return with(&Settings::autocorrectionType, v);
    }
    VeskFieldConfiguration spellCheckingType(std::optional<platform::SpellCheckingType> v) const {
        return with(&Settings::spellCheckingType, v);
    }
    VeskFieldConfiguration smartQuotesType(std::optional<platform::SmartQuotesType> v) const {
        return with(&Settings::smartQuotesType, v);
    }
    VeskFieldConfiguration smartDashesType(std::optional<platform::SmartDashesType> v) const {
        return with(&Settings::smartDashesType, v);
    }
    VeskFieldConfiguration smartInsertDeleteType(std::optional<platform::SmartInsertDeleteType> v) const {
        return with(&Settings::smartInsertDeleteType, v);
    }

    // Bound value --------------------------------------------------------------------------------------------
    VeskFieldConfiguration value(std::function<void(Field&)> updateViewValue,
                                 std::function<void(Field&)> onViewValueChanged) const {
        return with(&Settings::valueState, std::optional<ValueState>(ValueState{std::move(updateViewValue),
                                                                                std::move(onViewValueChanged)}));
    }

    // The text itself; an equal text is never written into the field.
    VeskFieldConfiguration value(platform::Binding<std::string> text) const {
        return value(std::move(text), std::function<void(Field&)>());
    }
    // The same, telling `onFieldValueChanged` (when given) after the binding took the field's text.
    VeskFieldConfiguration value(platform::Binding<std::string> text,
                                 std::function<void(Field&)> onFieldValueChanged) const {
        return value(
            [text](Field& field) {
                std::string bound = text.get();
                if (field.text() != bound) field.setText(bound);
            },
            [text, onFieldValueChanged = std::move(onFieldValueChanged)](Field& field) {
                text.set(field.text());
                if (onFieldValueChanged) onFieldValueChanged(field);
            });
    }

    // A value shown through a format style: formatted while the field is not being edited, parsed while it is
    // (a text that does not parse makes the value absent).
    template <ParseableFormatStyle F>
    VeskFieldConfiguration value(platform::Binding<std::optional<typename F::FormatInput>> bound, F format) const {
        return formattedValue(
            std::move(bound), [format](const auto& v) { return std::optional<std::string>(format.format(v)); },
            [format](const std::string& text) { return format.parse(text); });
    }
    // A non-optional value keeps what it held when the text does not parse.
    template <ParseableFormatStyle F>
    VeskFieldConfiguration value(platform::Binding<typename F::FormatInput> bound, F format) const {
        return value(platform::optionalBinding(std::move(bound)), std::move(format));
    }

    // A value shown through a formatter; a failed conversion, or an object of another type, makes it absent. A
    // value the formatter gives no text for leaves the field's text as it is.
    template <class T>
    VeskFieldConfiguration value(platform::Binding<std::optional<T>> bound,
                                 std::shared_ptr<const Formatter> formatter) const {
        return formattedValue(
            std::move(bound), [formatter](const T& v) { return formatter->string(std::any(v)); },
            [formatter](const std::string& text) {
                auto object = formatter->getObjectValue(text);
                const T* typed = object ? std::any_cast<T>(&*object) : nullptr;
                return typed ? std::optional<T>(*typed) : std::nullopt;
            });
    }
    template <class T>
    VeskFieldConfiguration value(platform::Binding<T> bound, std::shared_ptr<const Formatter> formatter) const {
        return value(platform::optionalBinding(std::move(bound)), std::move(formatter));
    }

    // Bound focus --------------------------------------------------------------------------------------------
    // A flag: true asks for the focus, false gives it up.
    VeskFieldConfiguration focused(platform::Binding<bool> flag) const {
        return with(&Settings::focusState,
                    std::optional<FocusState>(FocusState{
                        [flag] { return flag.get(); },
                        [flag] { return !flag.get(); },
                        [flag] {
                            if (!flag.get()) flag.set(true);
                        },
                        [flag] {
                            if (flag.get()) flag.set(false);
                        },
                    }));
    }
    // A value shared by several fields: this field has the focus while the binding holds `equals`.
    template <class T>
    VeskFieldConfiguration focused(platform::Binding<std::optional<T>> bound, std::optional<T> equals) const {
        return with(&Settings::focusState,
                    std::optional<FocusState>(FocusState{
                        [bound, equals] { return bound.get() == equals; },
                        [bound] { return !bound.get().has_value(); },
                        [bound, equals] {
                            if (bound.get() != equals) bound.set(equals);
                        },
                        [bound] {
                            if (bound.get()) bound.set(std::nullopt);
                        },
                    }));
    }

private:
    // The value state of the format-style and formatter bindings: the field shows `format` of the value (an
    // absent value as the empty text) while it is not being edited, and the value takes `parse` of the text
    // while it is.
    template <class T, class Format, class Parse>
    VeskFieldConfiguration formattedValue(platform::Binding<std::optional<T>> bound, Format format, Parse parse) const {
        return value(
            [bound, format](Field& field) {
                if (field.isFirstResponder()) return;
                auto current = bound.get();
                if (!current) {
                    field.setText("");
                    return;
                }
                std::optional<std::string> formatted = format(*current);
                if (formatted && field.text() != *formatted) field.setText(*formatted);
            },
            [bound, parse](Field& field) {
                if (field.isFirstResponder()) bound.set(parse(field.text()));
            });
    }

    template <class M, class V>
    VeskFieldConfiguration with(M Settings::*member, V&& value) const {
        auto copy = *this;
        copy.s_.*member = std::forward<V>(value);
        return copy;
    }

    Settings s_;
};

}  // namespace vesk
