#pragma once
// Dates to and from text with an ICU pattern ("y-M-d", "d MMM", "MM yyyy"). A formatter takes the device settings
// current when it is made unless fixed otherwise; texts that travel to or from the back end use wire().
// Not for sharing between threads: make one per use (they are cheap to make), as the kit does.

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/DeviceSettings.hpp"

namespace platform {

class DateFormatter {
public:
    // Creation
    explicit DateFormatter(std::string pattern, const DeviceSettings& settings = DeviceSettings::current());
    // Gregorian calendar, the "en_US_POSIX" locale, Latin digits, the given time zone.
    static DateFormatter wire(std::string pattern, std::string timeZoneIdentifier = "UTC");

    // Settings
    void setPattern(std::string pattern);
    void setLocaleIdentifier(std::string localeIdentifier);
    void setCalendarIdentifier(std::string calendarIdentifier);
    void setTimeZoneIdentifier(std::string timeZoneIdentifier);
    const std::string& pattern() const { return pattern_; }
    const std::string& localeIdentifier() const { return localeIdentifier_; }
    const std::string& timeZoneIdentifier() const { return timeZoneIdentifier_; }

    // Conversion
    std::string string(Date date) const;
    // The whole text must match the pattern: anything left over, an impossible date (31 February), a year our
    // dates cannot hold (before 1678 or after 2261) or invalid UTF-8 gives nothing. Fields the pattern lacks take
    // their earliest value (day 1, midnight). Unless the pattern reads a zone, the text is a wall-clock reading in
    // this formatter's zone as its clocks ran: a pattern without a time of day reads a day, which starts at its first
    // instant (where the clocks skip midnight, when they jumped); a time the clocks skipped moves forward as they did.
    std::optional<Date> date(std::string_view text) const;

private:
    // The ICU formatter of these settings in the given zone, kept per thread (see the source).
    struct Engine;
    const Engine& engine(const std::string& timeZoneIdentifier) const;

    std::string pattern_;
    std::string localeIdentifier_;
    std::string calendarIdentifier_;
    std::string timeZoneIdentifier_;
    bool latinDigits_ = false;
};

}  // namespace platform
