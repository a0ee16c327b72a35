#pragma once
// The goal forms' due-month control: a year stepper (2000 to 2099 by its buttons), the twelve months as chips, an
// error line while the chosen month is not in the future, and Done. Done accepts only a month after the current
// one: it writes that month's first day at local midnight into the caller's date and calls `onTap`.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/DateOperations.hpp"
#include "VeskSDK/ui/foundation/VeskComponent.hpp"
#include "platform/runtime/Clock.hpp"
#include "platform/ui/Binding.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct VeskMonthYearPicker : platform::View<VeskMonthYearPicker>, VeskComponent<VeskMonthYearPicker> {
    // The month and year start from the bound date, or from 28 days ahead when it holds none; later changes of
    // the binding do not move them.
    VeskMonthYearPicker(platform::Binding<std::optional<platform::Date>> date, std::function<void()> onTap,
                        std::shared_ptr<Config> config, PageMeta parentMeta);

    std::string viewId = "month_year_picker";  // also the page id of the chips and the Done button
    PageMeta parentMeta;
    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    // The year chevrons turn round right to left, as the platform's directional symbols do.
    platform::Environment<platform::LayoutDirection> layoutDirection{&platform::EnvironmentValues::layoutDirection};
    std::shared_ptr<Config> config;
    std::function<void()> onTap;  // after an accepted Done
    platform::Binding<std::optional<platform::Date>> date;
    platform::State<int> selectedMonth;  // 1 to 12
    platform::State<int> selectedYear;
    platform::State<bool> hasError{false};

    // Year buttons: one year down while above 2000, one up while below 2099; both report the year after the step.
    void prevYear() const;
    void nextYear() const;
    // A month chip: clears the error and highlights the month.
    void selectMonth(Month month) const;
    // Done: the check runs on the main queue after the tap handler returns.
    void tapDone() const;
    // The check itself: accepts the chosen month when it lies after the current one, else shows the error.
    void confirmSelection() const;

    platform::AnyView body() const;

private:
    PageMeta childMeta() const { return PageMeta{viewId, parentMeta.credentials}; }
    platform::AnyView yearRow() const;
    platform::AnyView monthChip(Month month) const;
};

// The first day (local midnight) of the month given as "<month>-<year>" ("3-2026"), read in the device's
// calendar; nothing when the device's calendar has no such month.
std::optional<platform::Date> monthYearStart(int month, int year);

}  // namespace vesk
