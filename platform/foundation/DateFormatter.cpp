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

// What a pattern reads besides the day: nothing, a time of day, or a zone (which places the text itself).
enum class PatternReads { day, time, zone };

PatternReads readsOf(std::string_view pattern) {
    constexpr std::string_view zoneLetters = "zZOvVXx";
    constexpr std::string_view timeLetters = "aAbBhHkKmsSjJC";
    bool quoted = false;
    bool time = false;
    for (const char c : pattern) {
        if (c == '\'') {
            quoted = !quoted;  // '' (a quote) toggles twice
            continue;
        }
        if (quoted) continue;
        if (zoneLetters.find(c) != std::string_view::npos) return PatternReads::zone;
        if (timeLetters.find(c) != std::string_view::npos) time = true;
    }
    return time ? PatternReads::time : PatternReads::day;
}

// The zone without daylight saving in which texts are first read: every wall-clock reading exists there once.
const std::string readingZone = "UTC";
}  // namespace

const DateFormatter::Engine& DateFormatter::engine(const std::string& timeZoneIdentifier) const {
    thread_local std::unordered_map<std::string, std::unique_ptr<Engine>> kept;
    std::string key = pattern_;
    for (const std::string* part : {&localeIdentifier_, &calendarIdentifier_, &timeZoneIdentifier}) {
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
    format->adoptTimeZone(icu_support::makeTimeZone(timeZoneIdentifier).release());
    // ICU parses leniently by default (13th months roll over, stray blanks pass); the platform's formatter
    // does not.
    format->setLenient(false);
    if (kept.size() >= keptFormatters) kept.clear();
    return *kept.emplace(std::move(key), std::make_unique<Engine>(Engine{std::move(format)})).first->second;
}

std::string DateFormatter::string(Date date) const {
    icu::UnicodeString text;
    engine(timeZoneIdentifier_).format->format(icu_support::udateFromDate(date), text);
    return icu_support::utf8FromUtf16(text);
}

std::optional<Date> DateFormatter::date(std::string_view text) const {
    const auto utf16 = icu_support::utf16FromUtf8(text);
    if (!utf16) {
        return std::nullopt;
    }
    // A strict reading in this zone would refuse a wall time its clocks skipped (the whole of a day whose midnight
    // they skip): the text is checked strictly in a zone that skips nothing, then placed in this one.
    const PatternReads reads = readsOf(pattern_);
    const Engine& reader = engine(reads == PatternReads::zone ? timeZoneIdentifier_ : readingZone);
    icu::ParsePosition position(0);
    const UDate parsed = reader.format->parse(*utf16, position);
    if (position.getErrorIndex() >= 0 || position.getIndex() != utf16->length()) {
        return std::nullopt;
    }
    if (reads == PatternReads::zone) return icu_support::representableDate(parsed);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> wall(reader.format->getCalendar()->clone());
    wall->setTime(parsed, status);
    const UDate placed = icu_support::resolveWallTime(*engine(timeZoneIdentifier_).format->getCalendar(), *wall,
                                                      reads == PatternReads::day, status);
    if (U_FAILURE(status)) return std::nullopt;
    return icu_support::representableDate(placed);
}

}  // namespace platform
