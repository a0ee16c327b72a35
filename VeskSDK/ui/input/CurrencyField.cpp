#include "VeskSDK/ui/input/CurrencyField.hpp"

#include <cmath>

#include "VeskSDK/core/Money.hpp"
#include "VeskSDK/ui/input/DecimalFilter.hpp"
#include "platform/ui/native/TextField.hpp"
#include "platform/ui/native/ViewRepresentable.hpp"

namespace vesk {

namespace {

std::shared_ptr<const platform::NumberFormatter> makeFormatter(platform::NumberFormatter::Style style) {
    auto formatter = std::make_shared<platform::NumberFormatter>(style, "en");
    if (style == platform::NumberFormatter::Style::currency) {
        formatter->setCurrencyCode("AED");
    } else {
        // What editing starts from is read back as typed: plain digits and the point, whole hundredths.
        formatter->setUsesGroupingSeparator(false);
        formatter->setMaximumFractionDigits(2);
    }
    return formatter;
}

// What the toolkit's single-line field is given: a title and a text binding, and news of editing.
struct BoundText {
    std::string title;
    platform::Binding<std::string> text;
    std::function<void(bool)> onEditingChanged;
};

// Every change goes through the binding and the field then shows what the binding reads, so a refused
// keystroke leaves the previous text in place.
class BoundTextCoordinator : public platform::TextFieldDelegate {
public:
    std::optional<BoundText> bound;

    void textFieldDidBeginEditing(platform::TextField& field) override { editing(field, true); }
    void textFieldDidEndEditing(platform::TextField& field, platform::DidEndEditingReason) override {
        editing(field, false);
    }
    void textFieldDidChangeSelection(platform::TextField& field) override {
        auto text = bound->text;
        if (field.text() == text.get()) return;  // a caret move
        text.set(field.text());
        show(field, text.get());
    }
    static void show(platform::TextField& field, const std::string& text) {
        if (field.text() != text) field.setText(text);
    }

private:
    void editing(platform::TextField& field, bool began) {
        auto b = *bound;
        b.onEditingChanged(began);
        show(field, b.text.get());
    }
};

// The toolkit's own single-line text field.
struct BoundTextField : platform::ViewRepresentable<BoundTextField> {
    using NativeViewType = platform::TextField;
    using Coordinator = BoundTextCoordinator;

    explicit BoundTextField(BoundText bound) : bound(std::move(bound)) {}
    BoundText bound;

    std::shared_ptr<Coordinator> makeCoordinator() const { return std::make_shared<Coordinator>(); }
    std::shared_ptr<platform::TextField> makeView(Context& context) const {
        auto field = platform::TextField::make();
        field->setDelegate(context.coordinator);
        return field;
    }
    void updateView(platform::TextField& field, Context& context) const {
        context.coordinator->bound = bound;
        field.setPlaceholder(bound.title);
        auto traits = field.traits();
        traits.keyboardType = platform::KeyboardType::decimalPad;
        field.setTraits(traits);
        Coordinator::show(field, bound.text.get());
    }
};

// The amount to the hundredth as the kit rounds money (Money::of, halves away from zero, as filledAmountText and every
// amount the kit shows): the formatters would round a half to even (0.125 as "0.12" beside the kit's "0.13") and
// write a host's -0.0 as "-0", which no keystroke after it could change. Beyond Money's range, the amount itself.
double roundedAsMoney(double amount) {
    if (!std::isfinite(amount) || std::fabs(amount) >= 9.0e16) return amount;
    return Money::of(amount).value();
}

}  // namespace

CurrencyField::CurrencyField(std::string title, platform::Binding<std::optional<double>> value)
    : currencyFormatter(makeFormatter(platform::NumberFormatter::Style::currency)),
      currencyEditingFormatter(makeFormatter(platform::NumberFormatter::Style::decimal)), title(std::move(title)),
      value(std::move(value)) {}

std::string CurrencyField::formattedValue() const {
    auto amount = value.get();
    if (!amount) return "";
    return (*isEditing ? currencyEditingFormatter : currencyFormatter)->string(roundedAsMoney(*amount));
}

void CurrencyField::updateValue(const std::string& text) const { value.set(typedDecimal(text)); }

std::string CurrencyField::shownText() const {
    return *isEditing ? shownAmountText(*valueWhileEditing) : formattedValue();
}

void CurrencyField::typed(const std::string& text) const {
    // Read as any numeric field reads a keystroke; one that would take the amount past what the kit sends is
    // refused too, for this field shows no error.
    const std::string held = *valueWhileEditing;
    const std::string kept = typedAmountText(text, held);
    if (kept == held || aboveLargestTypedAmount(kept)) return;
    valueWhileEditing.set(kept);
    updateValue(kept);
}

void CurrencyField::editingChanged(bool editing) const {
    isEditing.set(editing);
    // Editing starts from the amount as the field would hold it: a host's negative or too large amount, shown as the
    // formatter writes it, would refuse every keystroke after it, a backspace too, so it starts from nothing.
    const bool holdable = !filledAmountText(value.get()).empty();
    valueWhileEditing.set(editing && !holdable ? std::string() : formattedValue());
}

platform::AnyView CurrencyField::body() const {
    auto self = *this;
    BoundTextField field(BoundText{
        title,
        platform::Binding<std::string>([self] { return self.shownText(); },
                                       [self](const std::string& text) { self.typed(text); }),
        [self](bool editing) { self.editingChanged(editing); },
    });
    return field.frame(std::nullopt, 41.5).padding(platform::Edges::horizontal, 10);
}

}  // namespace vesk
