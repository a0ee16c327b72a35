#include "platform/foundation/DateFormatter.hpp"

#include <stdexcept>

#include <unicode/parsepos.h>
#include <unicode/smpdtfmt.h>

#include "platform/foundation/IcuSupport.hpp"

namespace platform {

struct DateFormatter::Engine {
    std::unique_ptr<icu::SimpleDateFormat> format;
};

DateFormatter::DateFormatter(std::string pattern, const DeviceSettings& settings)
    : pattern_(std::move(pattern)),
      localeIdentifier_(settings.localeIdentifier()),
      calendarIdentifier_(settings.calendarIdentifier()),
      timeZoneIdentifier_(settings.timeZoneIdentifier()) {}

DateFormatter DateFormatter::wire(std::string pattern, std::string timeZoneIdentifier) {
    DateFormatter formatter(std::move(pattern),
                            DeviceSettings("en_US_POSIX", "gregorian", std::move(timeZoneIdentifier), {}));
    formatter.latinDigits_ = true;
    return formatter;
}

DateFormatter::DateFormatter(const DateFormatter& other)
    : pattern_(other.pattern_),
      localeIdentifier_(other.localeIdentifier_),
      calendarIdentifier_(other.calendarIdentifier_),
      timeZoneIdentifier_(other.timeZoneIdentifier_),
      latinDigits_(other.latinDigits_) {}

DateFormatter& DateFormatter::operator=(const DateFormatter& other) {
    if (this != &other) {
        *this = DateFormatter(other);
    }
    return *this;
}

DateFormatter::DateFormatter(DateFormatter&&) noexcept = default;
DateFormatter& DateFormatter::operator=(DateFormatter&&) noexcept = default;
DateFormatter::~DateFormatter() = default;

void DateFormatter::setPattern(std::string pattern) {
    pattern_ = std::move(pattern);
    invalidate();
}

void DateFormatter::setLocaleIdentifier(std::string localeIdentifier) {
    localeIdentifier_ = std::move(localeIdentifier);
    invalidate();
}

void DateFormatter::setCalendarIdentifier(std::string calendarIdentifier) {
    calendarIdentifier_ = std::move(calendarIdentifier);
    invalidate();
}

void DateFormatter::setTimeZoneIdentifier(std::string timeZoneIdentifier) {
    timeZoneIdentifier_ = std::move(timeZoneIdentifier);
    invalidate();
}

void DateFormatter::invalidate() {
    engine_.reset();
}

const DateFormatter::Engine& DateFormatter::engine() const {
    if (engine_) {
        return *engine_;
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = icu_support::makeLocale(localeIdentifier_, calendarIdentifier_, latinDigits_);
    auto format = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString::fromUTF8(pattern_), locale, status);
    if (U_FAILURE(status)) {
        throw std::invalid_argument("DateFormatter: bad pattern \"" + pattern_ + "\": " + u_errorName(status));
    }
    format->adoptTimeZone(icu_support::makeTimeZone(timeZoneIdentifier_).release());
    // ICU parses leniently by default (13th months roll over, stray blanks pass); the platform's formatter
    // does not.
    format->setLenient(false);
    engine_ = std::make_unique<Engine>(Engine{std::move(format)});
    return *engine_;
}

std::string DateFormatter::string(Date date) const {
    icu::UnicodeString text;
    engine().format->format(icu_support::udateFromDate(date), text);
    return icu_support::utf8FromUtf16(text);
}

std::optional<Date> DateFormatter::date(std::string_view text) const {
    const auto utf16 = icu_support::utf16FromUtf8(text);
    if (!utf16) {
        return std::nullopt;
    }
    icu::ParsePosition position(0);
    const UDate parsed = engine().format->parse(*utf16, position);
    if (position.getErrorIndex() >= 0 || position.getIndex() != utf16->length()) {
        return std::nullopt;
    }
    return icu_support::representableDate(parsed);
}

}  // namespace platform
