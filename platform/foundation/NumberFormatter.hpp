#pragma once
// Numbers to and from text in a locale: the decimal style (grouping, fraction digits) and the currency style.
// Defaults are the platform's: decimal keeps 0 to 3 fraction digits, currency the currency's own (2 for AED),
// grouping on, rounding half to even. Not for sharing between threads.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/DeviceSettings.hpp"

namespace platform {

class NumberFormatter {
public:
    enum class Style { decimal, currency };

    // Creation: the locale of the current device settings unless given
    explicit NumberFormatter(Style style = Style::decimal,
                             std::string localeIdentifier = DeviceSettings::current().localeIdentifier());
    NumberFormatter(const NumberFormatter& other);
    NumberFormatter& operator=(const NumberFormatter& other);
    NumberFormatter(NumberFormatter&&) noexcept;
    NumberFormatter& operator=(NumberFormatter&&) noexcept;
    ~NumberFormatter();

    // Settings
    void setLocaleIdentifier(std::string localeIdentifier);
    void setCurrencyCode(std::string isoCode);  // ISO 4217, e.g. "AED"; the currency style's unit
    void setUsesGroupingSeparator(bool uses);
    void setMinimumFractionDigits(int digits);
    void setMaximumFractionDigits(int digits);

    // Conversion
    std::string string(double value) const;
    // The whole text must be a number in this style and locale ("1,234.5" in "en"); otherwise nothing.
    std::optional<double> number(std::string_view text) const;
    // The locale's decimal separator, as its keyboards' decimal pads write it ("." in "en", "," in "de", "٫" where
    // Arabic digits are the default).
    std::string decimalSeparator() const;
    // The mark the locale groups digits with ("," in "en", "." in "de", a no-break space in "fr").
    std::string groupingSeparator() const;
    // The locale's digits zero to nine ("0" to "9" in "en", "٠" to "٩" where Arabic digits are the default).
    std::array<std::string, 10> digits() const;

private:
    struct Engine;
    const Engine& engine() const;
    // One of ICU's number symbols (an ENumberFormatSymbol), or `otherwise` where the format has none.
    std::string symbol(int which, const char* otherwise) const;

    Style style_;
    std::string localeIdentifier_;
    std::string currencyCode_ = "USD";
    bool usesGrouping_ = true;
    std::optional<int> minimumFractionDigits_;
    std::optional<int> maximumFractionDigits_;
    mutable std::unique_ptr<Engine> engine_;  // built on first use after a change
};

// A localized text with one integer argument: the first printf-style integer placeholder of `format` ("%d",
// "%ld", "%lld", "%i", "%u", "%1$d", ...; "%@" too) becomes the value in the locale's digits without grouping,
// and "%%" becomes "%". Other text is kept as it stands. The kit's "vesk_sdk_str_x_months_left" and the like.
std::string formatLocalizedInteger(std::string_view format, std::int64_t value,
                                   const std::string& localeIdentifier = DeviceSettings::current().localeIdentifier());

}  // namespace platform
