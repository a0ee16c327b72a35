#include "platform/foundation/DateFormatter.hpp"

#include <memory>
#include <stdexcept>
#include <unordered_map>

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

void DateFormatter::setPattern(std::string pattern) {
    pattern_ = std::move(pattern);
}

void DateFormatter::setLocaleIdentifier(std::string localeIdentifier) {
    localeIdentifier_ = std::move(localeIdentifier);
}

void DateFormatter::setCalendarIdentifier(std::string calendarIdentifier) {
    calendarIdentifier_ = std::move(calendarIdentifier);
}

void DateFormatter::setTimeZoneIdentifier(std::string timeZoneIdentifier) {
    timeZoneIdentifier_ = std::move(timeZoneIdentifier);
}

namespace {
// Building an ICU formatter costs far more than formatting with it, and screens make a formatter for every date
// they show: the formatters built on this thread are shared by every formatter of the same settings made on it,
// a few dozen at most. Per thread, because one ICU formatter must not format on two threads at once.
constexpr std::size_t keptFormatters = 64;
}  // namespace

const DateFormatter::Engine& DateFormatter::engine() const {
    thread_local std::unordered_map<std::string, std::unique_ptr<Engine>> kept;
    std::string key = pattern_;
    for (const std::string* part : {&localeIdentifier_, &calendarIdentifier_, &timeZoneIdentifier_}) {
        key += '\0';
        key += *part;
    }
    key += latinDigits_ ? "\0latin" : "\0native";
    if (auto found = kept.find(key); found != kept.end()) return *found->second;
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
    if (kept.size() >= keptFormatters) kept.clear();
    return *kept.emplace(std::move(key), std::make_unique<Engine>(Engine{std::move(format)})).first->second;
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
