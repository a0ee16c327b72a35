/*
 * Wraps an ICU number format behind settings held as plain fields. Every setter stores its value
 * and drops the cached engine, and the next string, number or symbol call rebuilds it from the
 * fields in engine(). Copies take only the settings and build their own engine on first use.
 * formatLocalizedInteger separately replaces the first integer placeholder of a printf-style
 * format with the value written in the locale's digits, without grouping.
 */
#include "platform/foundation/NumberFormatter.hpp"

#include <stdexcept>

#include <unicode/decimfmt.h>
#include <unicode/numfmt.h>
#include <unicode/parsepos.h>

#include "platform/foundation/IcuSupport.hpp"

namespace platform {

struct NumberFormatter::Engine {
    std::unique_ptr<icu::NumberFormat> format;
};

namespace {

// Throws instead of returning null, so callers never hold a missing format; the ICU status name
// goes into the message.
std::unique_ptr<icu::NumberFormat> makeNumberFormat(const std::string& localeIdentifier, UNumberFormatStyle style) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> format(
        icu::NumberFormat::createInstance(icu_support::makeLocale(localeIdentifier, ""), style, status));
    if (U_FAILURE(status) || !format) {
        throw std::runtime_error(std::string("ICU number format: ") + u_errorName(status));
    }
    return format;
}

}  // namespace

NumberFormatter::NumberFormatter(Style style, std::string localeIdentifier)
    : style_(style), localeIdentifier_(std::move(localeIdentifier)) {}

// The engine is left out, so the copy builds its own on first use instead of sharing the ICU
// object.
NumberFormatter::NumberFormatter(const NumberFormatter& other)
    : style_(other.style_),
      localeIdentifier_(other.localeIdentifier_),
      currencyCode_(other.currencyCode_),
      usesGrouping_(other.usesGrouping_),
      minimumFractionDigits_(other.minimumFractionDigits_),
      maximumFractionDigits_(other.maximumFractionDigits_) {}

NumberFormatter& NumberFormatter::operator=(const NumberFormatter& other) {
    // Builds a copy and move-assigns it, so a copy that throws leaves this object unchanged.
    if (this != &other) {
        *this = NumberFormatter(other);
    }
    return *this;
}

NumberFormatter::NumberFormatter(NumberFormatter&&) noexcept = default;
NumberFormatter& NumberFormatter::operator=(NumberFormatter&&) noexcept = default;
NumberFormatter::~NumberFormatter() = default;

// Each setter clears the engine so the next use rebuilds it with the new value. Nothing is checked
// until then, so a bad currency code throws from the next call that needs the engine.
void NumberFormatter::setLocaleIdentifier(std::string localeIdentifier) {
    localeIdentifier_ = std::move(localeIdentifier);
    engine_.reset();
}

void NumberFormatter::setCurrencyCode(std::string isoCode) {
    currencyCode_ = std::move(isoCode);
    engine_.reset();
}

void NumberFormatter::setUsesGroupingSeparator(bool uses) {
    usesGrouping_ = uses;
    engine_.reset();
}

void NumberFormatter::setMinimumFractionDigits(int digits) {
    minimumFractionDigits_ = digits;
    engine_.reset();
}

void NumberFormatter::setMaximumFractionDigits(int digits) {
    maximumFractionDigits_ = digits;
    engine_.reset();
}

// Built lazily on first use after construction or any setter. A fraction bound left unset keeps
// ICU's default for the locale and style.
const NumberFormatter::Engine& NumberFormatter::engine() const {
    if (engine_) {
        return *engine_;
    }
    auto format = makeNumberFormat(localeIdentifier_, style_ == Style::currency ? UNUM_CURRENCY : UNUM_DECIMAL);
    if (style_ == Style::currency) {
        auto code = icu::UnicodeString::fromUTF8(currencyCode_);
        UErrorCode status = U_ZERO_ERROR;
        // getTerminatedBuffer gives the NUL-terminated UTF-16 code that setCurrency expects; a
        // failing status throws.
        format->setCurrency(code.getTerminatedBuffer(), status);
        if (U_FAILURE(status)) {
            throw std::invalid_argument("NumberFormatter: bad currency code \"" + currencyCode_ + "\"");
        }
    }
    format->setGroupingUsed(usesGrouping_);
    // Setting one bound moves the other when they cross, as the platform's formatter does.
    if (minimumFractionDigits_) {
        format->setMinimumFractionDigits(*minimumFractionDigits_);
    }
    if (maximumFractionDigits_) {
        format->setMaximumFractionDigits(*maximumFractionDigits_);
    }
    // Half-even rounding: with no fraction digits, 2.5 gives 2 and 3.5 gives 4.
    format->setRoundingMode(icu::NumberFormat::kRoundHalfEven);
    engine_ = std::make_unique<Engine>(Engine{std::move(format)});
    return *engine_;
}

std::string NumberFormatter::string(double value) const {
    icu::UnicodeString text;
    engine().format->format(value, text);
    return icu_support::utf8FromUtf16(text);
}

// Gives nothing for text that is not valid UTF-8, is empty, fails to parse or leaves characters
// unread, so "12abc" gives nothing rather than 12.
std::optional<double> NumberFormatter::number(std::string_view text) const {
    const auto utf16 = icu_support::utf16FromUtf8(text);
    if (!utf16 || utf16->isEmpty()) {
        return std::nullopt;
    }
    icu::Formattable result;
    icu::ParsePosition position(0);
    engine().format->parse(*utf16, result, position);
    if (position.getErrorIndex() >= 0 || position.getIndex() != utf16->length()) {
        return std::nullopt;
    }
    UErrorCode status = U_ZERO_ERROR;
    // getDouble converts whatever numeric type ICU parsed into, such as a 64-bit integer.
    const double value = result.getDouble(status);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    return value;
}

// `which` is an ICU symbol index; `otherwise` is returned when the format is not a DecimalFormat
// or has no symbols.
std::string NumberFormatter::symbol(int which, const char* otherwise) const {
    const auto* decimal = dynamic_cast<const icu::DecimalFormat*>(engine().format.get());
    if (!decimal || !decimal->getDecimalFormatSymbols()) return otherwise;
    return icu_support::utf8FromUtf16(decimal->getDecimalFormatSymbols()->getConstSymbol(
        static_cast<icu::DecimalFormatSymbols::ENumberFormatSymbol>(which)));
}

std::string NumberFormatter::decimalSeparator() const {
    return symbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol, ".");
}

std::string NumberFormatter::groupingSeparator() const {
    return symbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol, ",");
}

std::array<std::string, 10> NumberFormatter::digits() const {
    // ICU numbers its digit symbols zero first, then one to nine in a run of their own.
    std::array<std::string, 10> digits;
    const char* const latin[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    digits[0] = symbol(icu::DecimalFormatSymbols::kZeroDigitSymbol, latin[0]);
    for (int d = 1; d <= 9; ++d)
        digits[d] = symbol(icu::DecimalFormatSymbols::kOneDigitSymbol + (d - 1), latin[d]);
    return digits;
}

namespace {

// Length of an integer placeholder ("%d", "%1$ld", "%@") starting at `at`, or 0 when there is none there.
std::size_t integerPlaceholderLength(std::string_view format, std::size_t at) {
    // i starts after the percent sign. A run of digits counts only when '$' follows, as in %1$ld;
    // otherwise the match stops at the digit, so %5d gives 0.
    std::size_t i = at + 1;
    std::size_t digits = i;
    while (digits < format.size() && format[digits] >= '0' && format[digits] <= '9') {
        ++digits;
    }
    if (digits > i && digits < format.size() && format[digits] == '$') {
        i = digits + 1;  // positional argument; the only argument is the first
    }
    // %@ takes the integer too, with no length modifiers before it.
    if (i < format.size() && format[i] == '@') {
        return i + 1 - at;
    }
    // Any run of l, q and h is skipped before the conversion letter, so %lld and %qu both match.
    while (i < format.size() && (format[i] == 'l' || format[i] == 'q' || format[i] == 'h')) {
        ++i;
    }
    if (i < format.size() && (format[i] == 'd' || format[i] == 'i' || format[i] == 'u')) {
        return i + 1 - at;
    }
    return 0;
}

}  // namespace

// Only the first recognised placeholder takes the value. A later one, or any percent sign not
// starting one, is copied as a bare '%', with the following text kept as written, and %% becomes
// one '%'. For example "%d of %d" with 7 gives "7 of %d".
std::string formatLocalizedInteger(std::string_view format, std::int64_t value, const std::string& localeIdentifier) {
    std::string result;
    bool used = false;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            result.push_back(format[i]);
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            result.push_back('%');
            ++i;
            continue;
        }
        const std::size_t length = used ? 0 : integerPlaceholderLength(format, i);
        if (length == 0) {
            result.push_back('%');
            continue;
        }
        // Built at most once, since used stops further replacements; grouping is off, so 12345 has
        // no separators.
        auto number = makeNumberFormat(localeIdentifier, UNUM_DECIMAL);
        number->setGroupingUsed(false);
        icu::UnicodeString digits;
        number->format(static_cast<int64_t>(value), digits);
        result += icu_support::utf8FromUtf16(digits);
        used = true;
        // The loop's ++i then steps past the placeholder's last character.
        i += length - 1;
    }
    return result;
}

}  // namespace platform
