#pragma once
// An amount field for hosts, bound to an optional number. While not being edited it shows the amount in the
// "en" currency format with the code "AED"; while edited it shows digits with at most one point in the customer's
// marks (shownAmountText), reads every keystroke as the kit's numeric fields do (typedAmountText: at most two
// decimals; an amount past the largest the kit sends is refused too), and writes the amount into the binding as the
// user types. Both looks round the amount to the hundredth as the kit rounds money (halves away from zero, as
// filledAmountText). It takes no styling from the configuration.
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/NumberFormatter.hpp"
#include "platform/ui/Binding.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct CurrencyField : platform::View<CurrencyField> {
    CurrencyField(std::string title, platform::Binding<std::optional<double>> value);

    std::shared_ptr<const platform::NumberFormatter> currencyFormatter;
    std::shared_ptr<const platform::NumberFormatter> currencyEditingFormatter;
    std::string title;  // the placeholder, shown as given
    platform::Binding<std::optional<double>> value;

    platform::AnyView body() const;

private:
    std::string formattedValue() const;
    void updateValue(const std::string& text) const;
    // The text binding of the field.
    std::string shownText() const;
    void typed(const std::string& text) const;
    void editingChanged(bool editing) const;

    platform::State<std::string> valueWhileEditing{std::string()};
    platform::State<bool> isEditing{false};
};

}  // namespace vesk
