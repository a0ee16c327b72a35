/*
 * Builds the period picker. body() stacks three parts: header() with the arrows and title,
 * weekdays(), and grid(), whose cells each call selectDate(). The date arithmetic lives in the
 * picker helpers and DateRangeSelection; this code turns their results into views and state. The
 * shown month is initialDate moved by currentMonth months. showMonth() changes that offset and
 * refreshes displayDate, which feeds the title. Each cell's tag is read from the fromDate and
 * toDate state on every build.
 */
#include "VeskSDK/ui/controls/VeskDatePicker.hpp"

#include "VeskSDK/core/ColorUtilities.hpp"
#include "VeskSDK/core/DateHelpers.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/ui/controls/IconButton.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "VeskSDK/ui/foundation/Shapes.hpp"
#include "platform/foundation/NumberFormatter.hpp"
#include "platform/ui/Animation.hpp"
#include "platform/ui/Shapes.hpp"
#include "platform/ui/Spacer.hpp"
#include "platform/ui/Stack.hpp"
#include "platform/ui/Text.hpp"

namespace vesk {

using platform::AnyView;

namespace {
// How far the band pulls in at the period's start and end cells, so it begins and ends near the
// day number instead of at the cell edge.
constexpr double bandInset = 12;
// Colour of the year line and of greyed day numbers.
platform::Color greyText() { return colorFromHex("707070"); }
}  // namespace

// displayDate and initialDate start on the same computed day and currentMonth starts at 0, so the
// title and the grid agree until the first arrow tap.
VeskDatePicker::VeskDatePicker(std::optional<platform::Date> fromDate, std::optional<platform::Date> toDate,
                               std::shared_ptr<Config> config, OnSelectDate onSelectDate,
                               std::optional<std::string> viewLabel, PageMeta parentMeta)
    : displayDate(pickerInitialDate(fromDate, toDate)),
      fromDate(fromDate),
      toDate(toDate),
      initialDate(pickerInitialDate(fromDate, toDate)),
      config(std::move(config)),
      onSelectDate(std::move(onSelectDate)),
      viewLabel(std::move(viewLabel)),
      parentMeta(std::move(parentMeta)) {}

void VeskDatePicker::selectDate(platform::Date date) const {
    // Works on a copy of the current pair. State is written only once the selection accepts the
    // tap, so a refused tap changes neither end and skips the callback.
    DateRangeSelection selection{*fromDate, *toDate};
    auto change = selection.select(date);
    if (change == DateRangeSelection::Change::refused) return;
    fromDate.set(selection.fromDate);
    toDate.set(selection.toDate);
    // Only the end that changed is reported, with the tapped day's text.
    if (change == DateRangeSelection::Change::startDay) reportTappedStartDay(pickerDayText(date));
    if (change == DateRangeSelection::Change::endDay) reportTappedEndDay(pickerDayText(date));
    // The callback gets both ends as a two-element vector [start, end]; the end may still be
    // empty.
    if (onSelectDate) onSelectDate({selection.fromDate, selection.toDate});
}

void VeskDatePicker::showMonth(int offset) const {
    auto self = *this;
    platform::withAnimation(platform::Animation::defaultAnimation(), [self, offset] {
        // currentMonth is set before displayDate is computed, because getCurrentDate() reads the
        // offset. From offset 0, a tap on next gives offset 1 and a display date one month after
        // initialDate.
        self.currentMonth.set(*self.currentMonth + offset);
        self.displayDate.set(self.getCurrentDate());
    });
}

// Band colour is the palette's secondary at 25%. Endpoint days sit on the full-strength secondary
// drawn in CardView.
platform::Color VeskDatePicker::rangeBgColor() const {
    return paletteColor(paletteFor(*config, *colorScheme).secondary, 0.25);
}

AnyView VeskDatePicker::header() const {
    auto self = *this;
    // Arrow taps are reported under this picker's id rather than the page's.
    PageMeta meta{viewId(), parentMeta.credentials};
    // The arrow assets are drawn for left to right; right to left, where the previous month sits on the right,
    // they turn round so that each still points away from the title, as the platform's chevrons do.
    bool rightToLeft = *layoutDirection == platform::LayoutDirection::rightToLeft;
    // offset is the month step, -1 for previous and 1 for next; label names the reported tap.
    auto arrow = [&](const char* icon, int offset, const char* label) {
        return IconButton(icon, [self, offset] { self.showMonth(offset); }, std::nullopt, config, false, false,
                          std::string(label), meta)
            .scaleEffect(rightToLeft ? -1 : 1, 1);
    };
    // Index 0 holds the year and index 1 the month. The month is the large title and the year the
    // grey line under it.
    auto yearAndMonth = getYearAndMonth();
    auto title = platform::VStack({
        platform::Text(yearAndMonth.at(1)).font(config->textCustom(20)),
        platform::Text(yearAndMonth.at(0)).font(config->hint()).foregroundColor(greyText()),
    });
    return platform::HStack(platform::VerticalAlignment::center, 0,
                            {arrow("vesk_sdk_asset_arrow_left", -1, "prev_month"),
                             title.frame(platform::FlexibleFrame{.maxWidth = platform::infinity}),
                             arrow("vesk_sdk_asset_arrow_right", 1, "next_month")})
        .padding(platform::Edges::horizontal);
}

AnyView VeskDatePicker::weekdays() const {
    std::vector<AnyView> labels;
    // Seven labels in a fixed order from Sunday, one for each column of the grid.
    for (const char* key : {"vesk_sdk_str_sunday_short", "vesk_sdk_str_monday_short", "vesk_sdk_str_tuesday_short",
                            "vesk_sdk_str_wednesday_short", "vesk_sdk_str_thursday_short", "vesk_sdk_str_friday_short",
                            "vesk_sdk_str_saturday_short"})
        labels.push_back(platform::Text(tr(key))
                             .font(config->textCustom(13))
                             .foregroundColor(paletteColor(paletteFor(*config, *colorScheme).hint))
                             .frame(platform::FlexibleFrame{.maxWidth = platform::infinity}));
    return platform::HStack(platform::VerticalAlignment::center, 0, std::move(labels));
}

AnyView VeskDatePicker::CardView(const DateValue& value, DateTag tag) const {
    // A day of -1 marks a filler cell, which draws no number.
    if (value.day == -1) return platform::VStack(std::vector<AnyView>{});
    const auto& palette = paletteFor(*config, *colorScheme);
    bool endpoint = tag == DateTag::rangeStart || tag == DateTag::rangeEnd;
    // Endpoints get white text on the full secondary fill. Days flagged isSecondary or not valid
    // as an option are grey, and the rest use the foreground.
    auto color = endpoint ? platform::Color::white
                 : (value.isSecondary || !isValidCalendarOption(value.date)) ? greyText()
                                                                             : paletteColor(palette.foreground);
    platform::NumberFormatter number;
    // The line limit and the tiny minimum scale make a wide number shrink rather than wrap in a
    // narrow column.
    return platform::Text(number.string(value.day))
        .font(config->textCustom(15))
        .lineLimit(1)
        .minimumScaleFactor(0.01)
        .foregroundColor(color)
        .padding(platform::Edges::vertical, 5)
        .padding(platform::Edges::horizontal, 12)
        .background(platform::RoundedRectangle(5, platform::RoundedCornerStyle::continuous)
                        .fill(endpoint ? paletteColor(palette.secondary) : platform::Color::clear))
        .frame(platform::FlexibleFrame{.maxWidth = platform::infinity});
}

AnyView VeskDatePicker::cell(const DateValue& value) const {
    auto tag = getSelectionTag(value);
    // The insets below follow the layout direction; the corners are drawn in absolute terms, so they follow it
    // here: right to left, the period starts at the right edge of its first cell.
    bool rightToLeft = *layoutDirection == platform::LayoutDirection::rightToLeft;
    std::uint8_t leadingCorners = rightToLeft ? (topRight | bottomRight) : (topLeft | bottomLeft);
    std::uint8_t trailingCorners = rightToLeft ? (topLeft | bottomLeft) : (topRight | bottomRight);
    // Only the start and end cells round their corners; cells in between stay square, so
    // neighbours join into one band.
    std::uint8_t corners = tag == DateTag::rangeStart ? leadingCorners
                           : tag == DateTag::rangeEnd ? trailingCorners
                                                      : 0;
    double leading = tag == DateTag::rangeStart ? bandInset : 0;
    // Left to right, the start cell is inset 12 on its leading side and the end cell 12 on its
    // trailing side. While no end is picked, the start cell is inset on both sides, so its band
    // stays inside that one cell.
    double trailing = tag == DateTag::rangeEnd || (tag == DateTag::rangeStart && !toDate->has_value()) ? bandInset : 0;
    auto band = platform::Rectangle()
                    .fill(tag == DateTag::outOfRange ? platform::Color::clear : rangeBgColor())
                    .clipShape(RoundedCorner(5, corners))
                    .padding(platform::EdgeInsets{0, leading, 0, trailing});
    auto self = *this;
    auto date = value.date;
    // Every dated cell takes taps, grey ones too; DateRangeSelection decides whether a tap is
    // accepted.
    return CardView(value, tag).background(band).onTapGesture([self, date] { self.selectDate(date); });
}

AnyView VeskDatePicker::grid() const {
    auto cells = getMonthDates();
    std::vector<AnyView> rows;
    // Rows take seven cells each, so 35 cells make 5 rows.
    for (std::size_t r = 0; r < cells.size() / 7; ++r) {
        std::vector<AnyView> row;
        for (std::size_t c = 0; c < 7; ++c) {
            std::size_t i = r * 7 + c;
            row.push_back(i < cells.size() ? cell(cells[i]) : AnyView(platform::Spacer()));
        }
        rows.push_back(platform::HStack(platform::VerticalAlignment::center, 0, std::move(row)));
    }
    return platform::VStack(platform::HorizontalAlignment::leading, 16, std::move(rows)).padding();
}

AnyView VeskDatePicker::body() const {
    // This foreground colour is the default for texts that set none, such as the month title.
    return platform::VStack(platform::HorizontalAlignment::center, 35, {header(), weekdays(), grid()})
        .foregroundColor(paletteColor(paletteFor(*config, *colorScheme).foreground));
}

}  // namespace vesk
