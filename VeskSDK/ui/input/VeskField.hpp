#pragma once
// A native single-line text field inside a view tree, driven entirely by one `Configuration` that the screen
// builds in its body at every render:
//
//   VeskField<VeskPaddedField>(VeskField<VeskPaddedField>::Configuration(makeField).value(text).focused(isFocused))
//
// The coordinator, made once per view identity, owns the native field and the two input-view managers, is the
// field's delegate, and applies every new view value in full. The screen's value reaches the field only at
// updates; the field's text reaches the screen only at selection changes (after each edit and caret move).
// Focus asked for by the binding moves on the next main-queue turn, never in the middle of an update; a block
// made stale by a later update checks again and does nothing. Text is aligned right for a language code
// beginning with "ar" and left otherwise, whatever the configuration says.
#include <memory>
#include <string>

#include "VeskSDK/ui/input/VeskFieldConfiguration.hpp"
#include "VeskSDK/ui/input/VeskFieldProtocol.hpp"
#include "VeskSDK/ui/input/VeskInputViewManager.hpp"
#include "platform/foundation/DeviceSettings.hpp"
#include "platform/runtime/MainQueue.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/View.hpp"
#include "platform/ui/native/ViewRepresentable.hpp"

namespace vesk {

template <class Field>
class VeskField;

namespace detail {
// The representable that puts the coordinator's field in the tree; the field's own view value holds the state.
template <class Field>
struct VeskFieldHost : platform::ViewRepresentable<VeskFieldHost<Field>> {
    using NativeViewType = Field;
    using Coordinator = typename VeskField<Field>::Coordinator;
    using Context = platform::RepresentableContext<VeskFieldHost>;

    explicit VeskFieldHost(VeskField<Field> field) : field(std::move(field)) {}
    VeskField<Field> field;

    std::shared_ptr<Coordinator> makeCoordinator() const { return field.makeCoordinator(); }
    std::shared_ptr<Field> makeView(Context& context) const { return field.makeUIView(context); }
    void updateView(Field& view, Context& context) const { field.updateUIView(view, context); }
};
}  // namespace detail

// The alignment every bridged field takes in the current locale.
inline platform::NativeTextAlignment localeTextAlignment() {
    return platform::DeviceSettings::current().localeIdentifier().starts_with("ar") ? platform::NativeTextAlignment::right
                                                                                   : platform::NativeTextAlignment::left;
}

// A field laid out right to left keeps its text at the leading edge also where the locale's language is written
// left to right (a host that turns the kit's screens round): the left edge would put the figure against the unit
// or icon at the field's trailing end.
inline platform::NativeTextAlignment leadingTextAlignment(platform::NativeTextAlignment alignment,
                                                          platform::LayoutDirection direction) {
    if (direction == platform::LayoutDirection::rightToLeft && alignment == platform::NativeTextAlignment::left)
        return platform::NativeTextAlignment::right;
    return alignment;
}

template <class Field>
class VeskField : public platform::View<VeskField<Field>> {
    static_assert(std::is_base_of_v<platform::TextField, Field> && std::is_base_of_v<VeskFieldProtocol, Field>);

public:
    using Configuration = VeskFieldConfiguration<Field>;
    using ValueState = VeskFieldValueState<Field>;
    using FocusState = VeskFieldFocusState;
    class Coordinator;
    using Context = platform::RepresentableContext<detail::VeskFieldHost<Field>>;

    explicit VeskField(Configuration config) : config(config.textAlignment(localeTextAlignment())) {}

    Configuration config;
    // Bumped by the coordinator when editing ends, so the tree updates the field once more and a formatted
    // binding shows its formatted text at once.
    platform::State<int> forceUpdateCounter{0};

    std::shared_ptr<Coordinator> makeCoordinator() const { return Coordinator::make(*this); }
    std::shared_ptr<Field> makeUIView(Context& context) const { return context.coordinator->textField; }
    void updateUIView(Field& field, Context& context) const {
        context.coordinator->update(*this, context.environment.layoutDirection);
        field.setTintColor(context.environment.accentColor);
    }

    platform::AnyView body() const { return detail::VeskFieldHost<Field>(*this); }
};

template <class Field>
class VeskField<Field>::Coordinator final : public platform::TextFieldDelegate,
                                            public std::enable_shared_from_this<typename VeskField<Field>::Coordinator> {
public:
    using Manager = VeskInputViewManager<Field>;
    using Range = platform::unicode::Utf16Range;

    // Makes the native field and both managers, then becomes the field's delegate; applies nothing yet.
    static std::shared_ptr<Coordinator> make(VeskField wrapper) {
        auto coordinator = std::make_shared<Coordinator>(std::move(wrapper));
        coordinator->textField->setDelegate(coordinator);
        return coordinator;
    }
    explicit Coordinator(VeskField wrapper)
        : wrapper(std::move(wrapper)),
          textField(this->wrapper.config.settings().makeTextFieldHandler()),
          inputViewManager(Manager::make(textField, platform::AnyView())),
          inputAccessoryViewManager(Manager::make(textField, platform::AnyView())) {}

    // Applies a view value to the native field, every setting anew; `configureHandler` runs last.
    void update(const VeskField& value, platform::LayoutDirection direction) {
        wrapper = value;
        const auto& s = settings();
        Field& field = *textField;
        if (s.valueState) s.valueState->updateViewValue(field);
        field.setPlaceholder(s.placeholder);
        field.setFont(s.font);
        field.setTextColor(s.textColor);
        field.setTextAlignment(leadingTextAlignment(s.textAlignment.value_or(platform::NativeTextAlignment::left),
                                                    direction));
        field.setClearsOnBeginEditing(s.clearsOnBeginEditing.value_or(false));
        field.setClearsOnInsertion(s.clearsOnInsertion.value_or(false));
        field.setClearButtonMode(s.clearButtonMode.value_or(platform::TextFieldViewMode::never));
        if (s.focusState) updateFocus(*s.focusState);
        field.setContentCompressionResistancePriority(platform::layoutPriorityDefaultLow, platform::Axis::horizontal);
        field.setContentCompressionResistancePriority(platform::layoutPriorityDefaultLow, platform::Axis::vertical);
        field.setContentHuggingPriority(hugging(s.stretchesHorizontally), platform::Axis::horizontal);
        field.setContentHuggingPriority(hugging(s.stretchesVertically), platform::Axis::vertical);
        updateInputView(s.inputViewContent, *inputViewManager, inputViewControllerSlot);
        updateInputView(s.inputAccessoryViewContent, *inputAccessoryViewManager, inputAccessoryViewControllerSlot);
        updateUITextInputTraits(wrapper.config);
        s.configureHandler(field);
    }

    // Hosts the content (or nothing); the field's controller is replaced, and its input views reloaded, only
    // when a custom view comes or goes.
    void updateInputView(const VeskInputViewContent<Field>& content, Manager& manager, VeskFieldInputSlot slot) {
        std::shared_ptr<platform::InputView> wanted;
        if (content.content) {
            manager.update(content.content(*textField));
            wanted = manager.inputViewController;
        } else {
            manager.update(platform::AnyView());
        }
        if (slot.read(*textField) == wanted) return;
        slot.write(*textField, std::move(wanted));
        textField->reloadInputViews();
    }

    void updateUITextInputTraits(const Configuration& config) {
        const auto& s = config.settings();
        platform::TextInputTraits traits;
        traits.keyboardType = s.keyboardType.value_or(platform::KeyboardType::defaultType);
        traits.keyboardAppearance = s.keyboardAppearance.value_or(platform::KeyboardAppearance::defaultAppearance);
        traits.returnKeyType = s.returnKeyType.value_or(platform::ReturnKeyType::defaultType);
        traits.textContentType = s.textContentType;
        traits.isSecureTextEntry = s.isSecureTextEntry.value_or(false);
        traits.enablesReturnKeyAutomatically = s.enablesReturnKeyAutomatically.value_or(false);
        traits.autocapitalizationType = s.autocapitalizationType.value_or(platform::AutocapitalizationType::sentences);
        traits.autocorrectionType = s.autocorrectionType.value_or(platform::AutocorrectionType::defaultType);
        traits.spellCheckingType = s.spellCheckingType.value_or(platform::SpellCheckingType::defaultType);
        traits.smartQuotesType = s.smartQuotesType.value_or(platform::SmartQuotesType::defaultType);
        traits.smartDashesType = s.smartDashesType.value_or(platform::SmartDashesType::defaultType);
        traits.smartInsertDeleteType = s.smartInsertDeleteType.value_or(platform::SmartInsertDeleteType::defaultType);
        textField->setTraits(traits);
    }

    // TextFieldDelegate: each reads the handlers of the view value applied last.
    bool textFieldShouldBeginEditing(platform::TextField&) override {
        return settings().shouldBeginEditingHandler(*textField);
    }
    void textFieldDidBeginEditing(platform::TextField&) override {
        const auto s = settings();
        if (s.focusState) s.focusState->set();
        s.onBeganEditingHandler(*textField);
    }
    bool textFieldShouldEndEditing(platform::TextField&) override {
        return settings().shouldEndEditingHandler(*textField);
    }
    void textFieldDidEndEditing(platform::TextField&, platform::DidEndEditingReason reason) override {
        const auto s = settings();
        wrapper.forceUpdateCounter.set(*wrapper.forceUpdateCounter + 1);
        if (s.focusState && s.focusState->isSet()) s.focusState->unset();
        s.onEndedEditingHandler(*textField, reason);
    }
    bool textFieldShouldChangeCharactersIn(platform::TextField&, Range range, const std::string& replacement) override {
        return settings().shouldChangeCharactersHandler(*textField, range, replacement);
    }
    void textFieldDidChangeSelection(platform::TextField&) override {
        const auto s = settings();
        if (s.valueState) s.valueState->onViewValueChanged(*textField);
        s.onChangedSelectionHandler(*textField);
    }
    bool textFieldShouldClear(platform::TextField&) override { return settings().shouldClearHandler(*textField); }
    bool textFieldShouldReturn(platform::TextField&) override { return settings().shouldReturnHandler(*textField); }

    VeskField wrapper;
    const std::shared_ptr<Field> textField;
    const std::shared_ptr<Manager> inputViewManager;
    const std::shared_ptr<Manager> inputAccessoryViewManager;

private:
    const typename Configuration::Settings& settings() const { return wrapper.config.settings(); }
    static double hugging(bool stretches) {
        return stretches ? platform::layoutPriorityDefaultLow : platform::layoutPriorityDefaultHigh;
    }

    // The first responder changes only on a later main-queue turn, and only if the binding still asks for it.
    void updateFocus(const FocusState& focus) {
        auto self = this->shared_from_this();
        if (focus.isSet() && !textField->isFirstResponder()) {
            platform::MainQueue::shared().post([self, focus] {
                if (focus.isSet() && !self->textField->isFirstResponder()) self->textField->becomeFirstResponder();
            });
        } else if (focus.isUnset() && textField->isFirstResponder()) {
            platform::MainQueue::shared().post([self, focus] {
                if (focus.isUnset() && self->textField->isFirstResponder()) self->textField->resignFirstResponder();
            });
        }
    }
};

}  // namespace vesk
