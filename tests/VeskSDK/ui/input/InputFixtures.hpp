#pragma once
// Shared set-ups of the input tests: a screen that shows one bridged field over its own text and focus state
// and lets the test reach both, and a free-standing field in a window of its own.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "VeskSDK/ui/foundation/FoundationFixtures.hpp"
#include "VeskSDK/ui/input/VeskField.hpp"
#include "VeskSDK/ui/input/VeskPaddedField.hpp"
#include "platform/ui/native/NativeInspector.hpp"

namespace vesk::testing {

using PaddedField = VeskField<VeskPaddedField>;
using PaddedConfiguration = PaddedField::Configuration;

inline std::shared_ptr<VeskPaddedField> makePaddedField() { return std::make_shared<VeskPaddedField>(10, 0, 10, 0); }

// What the screen hands the test: live bindings to its state and the configuration to refine.
struct FieldProbe {
    std::function<PaddedConfiguration(PaddedConfiguration, platform::Binding<std::string>, platform::Binding<bool>)>
        refine = [](PaddedConfiguration c, platform::Binding<std::string> text, platform::Binding<bool> focused) {
            return c.value(text).focused(focused);
        };
    std::optional<platform::Binding<std::string>> text;
    std::optional<platform::Binding<bool>> focused;
    int renders = 0;
};

struct FieldScreen : platform::View<FieldScreen> {
    std::shared_ptr<FieldProbe> probe;
    platform::State<std::string> text{""};
    platform::State<bool> focused{false};

    platform::AnyView body() const {
        probe->text = text.binding();
        probe->focused = focused.binding();
        ++probe->renders;
        return PaddedField(probe->refine(PaddedConfiguration(makePaddedField), text.binding(), focused.binding()))
            .id("field");
    }
};

// A window showing one bridged field.
struct BridgedField {
    explicit BridgedField(std::function<PaddedConfiguration(PaddedConfiguration, platform::Binding<std::string>,
                                                            platform::Binding<bool>)>
                              refine = nullptr)
        : probe(make(std::move(refine))), window(FieldScreen{{}, probe}), native(window.window) {
        settle();
    }
    void settle() { window.settle(); }
    VeskPaddedField& field() { return dynamic_cast<VeskPaddedField&>(native.textField("field")); }

    static std::shared_ptr<FieldProbe> make(
        std::function<PaddedConfiguration(PaddedConfiguration, platform::Binding<std::string>, platform::Binding<bool>)>
            refine) {
        auto p = std::make_shared<FieldProbe>();
        if (refine) p->refine = std::move(refine);
        return p;
    }

    ManualTime time;
    std::shared_ptr<FieldProbe> probe;
    FakeWindow window;
    platform::NativeInspector native;
};

// A screen that owns one piece of state and shows what `content` builds over its binding; the test reaches
// the live binding through `exposed`.
template <class T>
struct StateHost : platform::View<StateHost<T>> {
    std::shared_ptr<std::optional<platform::Binding<T>>> exposed;
    std::function<platform::AnyView(platform::Binding<T>)> content;
    platform::State<T> value;

    platform::AnyView body() const {
        *exposed = value.binding();
        return content(value.binding());
    }
};

// A window over a StateHost, typing through the native controls.
template <class T>
struct HostedState {
    HostedState(T initial, std::function<platform::AnyView(platform::Binding<T>)> content)
        : exposed(std::make_shared<std::optional<platform::Binding<T>>>()),
          window(StateHost<T>{{}, exposed, std::move(content), platform::State<T>(std::move(initial))}),
          native(window.window) {
        window.settle();
    }
    platform::Binding<T> binding() const { return **exposed; }
    // Types each character (grapheme cluster) as its own keystroke.
    void typeEach(std::string_view text) {
        for (const auto& c : platform::unicode::graphemeClusters(text)) {
            native.type(c);
            window.settle();
        }
    }
    void settle() { window.settle(); }

    ManualTime time;
    CapturedAnalytics analytics;
    std::shared_ptr<std::optional<platform::Binding<T>>> exposed;
    FakeWindow window;
    platform::NativeInspector native;
};

// A field outside any view tree that can still take the focus.
template <class Field = BaseVeskField>
std::shared_ptr<Field> freeStandingField() {
    std::shared_ptr<Field> field;
    if constexpr (std::is_same_v<Field, VeskPaddedField>)
        field = makePaddedField();
    else
        field = std::make_shared<Field>();
    static auto window = platform::FirstResponder::make({390, 844});
    field->setWindow(window);
    return field;
}

}  // namespace vesk::testing
