#pragma once
// The one table of typed amounts every screen that sends an amount runs through its own field: what the customer's
// keyboard writes (on a device of `locale`, keystroke by keystroke), what the field then shows (in the locale's own
// digits and decimal separator), and the amount the screen sends (none: the screen sends nothing).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "../foundation/FoundationFixtures.hpp"
#include "platform/foundation/Unicode.hpp"
#include "platform/ui/native/NativeInspector.hpp"
#include "platform/ui/native/TextInputControl.hpp"

namespace vesk::testing {

struct TypedAmount {
    const char* locale;
    std::string typed;
    std::string shown;
    std::optional<double> sent;
};

inline const std::vector<TypedAmount>& typedAmounts() {
    static const std::vector<TypedAmount> table = {
        {"en_US", "12.50", "12.50", 12.5},
        {"de_DE", "12,50", "12,50", 12.5},  // a comma locale's decimal pad, shown as it writes
        {"en_US", "12,50", "1250", 1250},   // no point on this keyboard: the comma is refused where it is typed
        // Arabic of the Emirates writes Latin digits and a point, Arabic of Egypt its own digits and separator.
        {"ar_AE", "١٢٫٥", "12.5", 12.5},
        {"ar_AE", "12.5", "12.5", 12.5},
        {"ar_EG", "١٢٫٥", "١٢٫٥", 12.5},
        {"ar_EG", "12.5", "١٢٫٥", 12.5},
        {"fa_IR", "۴۰", "۴۰", 40},
        {"en_US", "1.2.3", "1.23", 1.23},
        {"en_US", "0.004", "0.00", std::nullopt},
        {"en_US", "12.345", "12.34", 12.34},
        {"en_US", "99999999999999999999", "99999999999999999999", std::nullopt},
        // The locale's grouping mark is refused where it is typed; "." is the point only where it groups nothing.
        {"en_US", "1.500", "1.50", 1.5},
        {"en_US", "1,500", "1500", 1500},
        {"de_DE", "1.500", "1500", 1500},
        {"de_DE", "1,500", "1,50", 1.5},
        {"de_DE", "1,2,3", "1,23", 1.23},
        {"fa_IR", "1.500", "۱٫۵۰", 1.5},
        {"fa_IR", "1,500", "۱۵۰۰", 1500},
    };
    return table;
}

// Types `text` into the window's first text input, one character at a time after clearing it, and leaves the field:
// what it holds then.
inline std::string typeKeystrokes(FakeWindow& window, std::string_view text) {
    platform::NativeInspector native(window.window);
    if (native.nativeViews().empty()) return "<no field>";
    auto* field = dynamic_cast<platform::TextInputControl*>(native.nativeViews().front());
    if (!field || !native.focus(*field)) return "<no field>";
    window.settle();
    while (!field->text().empty()) {
        native.backspace();
        window.settle();
    }
    for (const std::string& character : platform::unicode::graphemeClusters(text)) {
        native.type(character);
        window.settle();
    }
    const std::string held = field->text();
    native.resign();
    window.settle();
    return held;
}

}  // namespace vesk::testing
