/*
 * Shows a month-and-year picker and writes the chosen month's first day into the caller's date
 * binding. The constructor seeds the month and year states from the bound date, or from a moment
 * ahead of now. The year buttons and the month chips change only those states. Done posts
 * confirmSelection to the main queue. confirmSelection compares the chosen month with the current
 * one and either writes the binding and calls onTap or raises hasError, which body shows as an
 * error line. monthYearStart is the single way a month and year become a date, both here and for
 * callers.
 */
#include "VeskSDK/ui/controls/VeskMonthYearPicker.hpp"

#include <chrono>

#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/ui/controls/VeskButton.hpp"
#include "VeskSDK/ui/controls/VeskChip.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "VeskSDK/ui/foundation/SystemSymbol.hpp"
#include "VeskSDK/ui/foundation/VeskGridView.hpp"
#include "platform/foundation/Calendar.hpp"
#include "platform/foundation/DateFormatter.hpp"
#include "platform/foundation/Unicode.hpp"
#include "platform/runtime/MainQueue.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Group.hpp"
#include "platform/ui/Shapes.hpp"
#include "platform/ui/Stack.hpp"
#include "platform/ui/Text.hpp"

namespace vesk {

using platform::AnyView;
using platform::Edges;

namespace {

// These bounds limit only the year buttons; the starting year from the bound date is not clamped.
// A date in 1995 starts at 1995, where only the next-year button then steps.
constexpr int firstYear = 2000;
constexpr int lastYear = 2099;
// The pattern holds no day or time, so a date formatted with it and read back lands on the first
// day of its month.
constexpr const char* monthYearPattern = "MM-yyyy";

platform::DateComponents startingMonth(const std::optional<platform::Date>& bound) {
    // With no bound date, the fixed 2,419,200 seconds are added to the clock's now; only the month
    // and year of the result are used afterwards.
    auto date = bound.value_or(platform::Clock::current()->now() + std::chrono::seconds(2'419'200));
    return platform::Calendar::current().components(date);
}

// The year buttons' chevrons, traced so they take the foreground colour.
AnyView chevron(bool pointsLeft) { return systemSymbol(pointsLeft ? "chevron.left" : "chevron.right", 17); }

// The first `count` characters of a text.
std::string prefix(const std::string& text, std::size_t count) {
    std::string out;
    // Counting grapheme clusters rather than bytes keeps an accented or combined letter whole; a
    // text shorter than count comes back entire.
    auto characters = platform::unicode::graphemeClusters(text);
    for (std::size_t i = 0; i < characters.size() && i < count; ++i) out += characters[i];
    return out;
}

}  // namespace

std::optional<platform::Date> monthYearStart(int month, int year) {
    return platform::DateFormatter(monthYearPattern).date(std::to_string(month) + "-" + std::to_string(year));
}

VeskMonthYearPicker::VeskMonthYearPicker(platform::Binding<std::optional<platform::Date>> date,
                                         std::function<void()> onTap, std::shared_ptr<Config> config,
                                         PageMeta parentMeta)
    : parentMeta(std::move(parentMeta)), config(std::move(config)), onTap(std::move(onTap)), date(std::move(date)) {
    // The binding is read once, here, at construction; month 1 and year 2000 are used only when
    // the calendar yields no such component.
    auto start = startingMonth(this->date.get());
    selectedMonth = platform::State<int>(start.month.value_or(1));
    selectedYear = platform::State<int>(start.year.value_or(firstYear));
}

void VeskMonthYearPicker::prevYear() const {
    // At 2000 nothing changes, but the event is still reported, with 2000.
    if (*selectedYear > firstYear) selectedYear.set(*selectedYear - 1);
    reportEvent(buildEvent("prev_year_tapped", *selectedYear));
}

void VeskMonthYearPicker::nextYear() const {
    if (*selectedYear < lastYear) selectedYear.set(*selectedYear + 1);
    reportEvent(buildEvent("next_year_tapped", *selectedYear));
}

void VeskMonthYearPicker::selectMonth(Month month) const {
    // Picking a month clears a shown error at once, before Done is tapped again.
    hasError.set(false);
    selectedMonth.set(rawValue(month));
}

void VeskMonthYearPicker::tapDone() const {
    // The posted closure holds its own copy of the view, so the check can run after this call has
    // returned.
    auto self = *this;
    platform::MainQueue::shared().post([self] { self.confirmSelection(); });
}

void VeskMonthYearPicker::confirmSelection() const {
    auto chosen = monthYearStart(*selectedMonth, *selectedYear);
    // A month the device's calendar cannot read is refused, not replaced by the current moment (which would
    // pass the check and write today as the due date).
    if (!chosen) {
        hasError.set(true);
        return;
    }
    auto now = platform::Clock::current()->now();
    const platform::DateFormatter monthOfYear(monthYearPattern);
    // The current moment is written as month-year and read back, which gives the first day of this
    // month; if that read fails, the moment itself is compared. In March 2026, a chosen 3-2026
    // equals it and is refused, while 4-2026 is later and accepted.
    auto currentMonth = monthOfYear.date(monthOfYear.string(now)).value_or(now);
    if (currentMonth < *chosen) {
        hasError.set(false);
        // The binding is written before onTap runs, so the callback sees the new date.
        date.set(chosen);
        if (onTap) onTap();
    } else {
        hasError.set(true);
    }
}

AnyView VeskMonthYearPicker::yearRow() const {
    auto self = *this;
    // Each button's action keeps its own copy of the view, not this, so it stays valid after
    // yearRow returns.
    auto stepper = [&](bool back) {
        return platform::Button(
            [self, back] {
                if (back) {
                    self.prevYear();
                } else {
                    self.nextYear();
                }
            },
            chevron(back != (*layoutDirection == platform::LayoutDirection::rightToLeft))
                .foregroundColor(platform::Color::gray)
                .padding(Edges::horizontal, 15)
                .padding(Edges::vertical, 12)
                .accessibilityLabel(back ? "prev_year" : "next_year"));
    };
    // The year text takes all the width between the two chevrons, which keeps them at the row's
    // ends.
    return platform::HStack({stepper(true),
                             platform::Text(std::to_string(*selectedYear))
                                 .frame(platform::FlexibleFrame{.maxWidth = platform::infinity}),
                             stepper(false)})
        .frame(platform::FlexibleFrame{.maxWidth = platform::infinity})
        .padding(Edges::vertical);
}

// The month's string id is translated, cut to three characters, then translated again.
AnyView VeskMonthYearPicker::monthChip(Month month) const {
    // An abbreviation with an entry of its own in a string table is shown as that entry.
    std::string label = tr(prefix(tr(vesk::id(month).value_or("")), 3));
    auto self = *this;
    // The chip is highlighted when its month equals selectedMonth, and its tap goes through
    // selectMonth.
    return VeskChip(label, [self, month] { self.selectMonth(month); }, config, false,
                    *selectedMonth == rawValue(month), std::nullopt, label, childMeta());
}

AnyView VeskMonthYearPicker::body() const {
    auto self = *this;
    const auto& months = allMonths();
    VeskGridView<Month> grid;
    grid.items.assign(months.begin(), months.end());
    // Four columns, so twelve months fill three rows of four.
    grid.columns = 4;
    grid.spacing = 13;
    grid.content = [self](const Month& month) { return self.monthChip(month); };
    // The error line exists only while hasError holds, between the grid and Done.
    return platform::VStack({
        yearRow(),
        AnyView(grid).padding(Edges::vertical),
        platform::If(*hasError, platform::Text(tr("vesk_sdk_str_date_must_be_in_future"))
                                    .font(config->body())
                                    .foregroundColor(paletteColor(paletteFor(*config, *colorScheme).error))
                                    .frame(platform::FlexibleFrame{.maxWidth = platform::infinity,
                                                                   .alignment = platform::Alignment::leading})
                                    .padding(Edges::bottom)),
        VeskButton(tr("vesk_sdk_str_done"), [self] { self.tapDone(); }, config, false, false, std::nullopt,
                   std::string("done"), childMeta()),
    });
}

}  // namespace vesk
