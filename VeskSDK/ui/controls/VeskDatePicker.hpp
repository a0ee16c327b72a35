#pragma once
// The month calendar of the period picker: a title with previous/next month arrows, the weekday row from Sunday,
// and the month grid on which two taps pick a period, drawn as a band from the start day to the end day. Every
// valid tap hands [start, end] to `onSelectDate`; start and end days are reported as they are set.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/ui/controls/DatePickerCalendar.hpp"
#include "VeskSDK/ui/foundation/VeskComponent.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct VeskDatePicker : platform::View<VeskDatePicker>, VeskDatePickerView<VeskDatePicker> {
    // The picker's id is the page id and its view label alone.
    static constexpr std::string_view componentSlug = "";
    using OnSelectDate = std::function<void(const std::vector<std::optional<platform::Date>>&)>;

    VeskDatePicker(std::optional<platform::Date> fromDate, std::optional<platform::Date> toDate,
                   std::shared_ptr<Config> config, OnSelectDate onSelectDate, std::optional<std::string> viewLabel,
                   PageMeta parentMeta);

    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    platform::Environment<platform::LayoutDirection> layoutDirection{&platform::EnvironmentValues::layoutDirection};
    platform::State<int> currentMonth{0};
    platform::State<platform::Date> displayDate;
    platform::State<std::optional<platform::Date>> fromDate;
    platform::State<std::optional<platform::Date>> toDate;
    platform::State<platform::Date> initialDate;
    std::shared_ptr<Config> config;
    OnSelectDate onSelectDate;
    std::optional<std::string> viewLabel;
    PageMeta parentMeta;

    platform::Date getCurrentDate() const { return pickerMonth(*initialDate, *currentMonth); }
    std::vector<std::string> getYearAndMonth() const { return pickerYearAndMonth(*displayDate); }
    std::vector<DateValue> getMonthDates() const { return pickerMonthDates(getCurrentDate()); }
    DateTag getSelectionTag(const DateValue& dateValue) const {
        return pickerSelectionTag(dateValue.date, *fromDate, *toDate);
    }
    void selectDate(platform::Date date) const;
    void showMonth(int offset) const;
    platform::Color rangeBgColor() const;
    platform::AnyView body() const;

private:
    platform::AnyView header() const;
    platform::AnyView weekdays() const;
    platform::AnyView grid() const;
    platform::AnyView cell(const DateValue& value) const;
    platform::AnyView CardView(const DateValue& value, DateTag tag) const;
};

}  // namespace vesk
