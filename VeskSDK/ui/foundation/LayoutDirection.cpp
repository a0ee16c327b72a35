/*
 * Decides whether the device's language is written right to left by matching its language code
 * against a fixed list. When the content appears, the layout direction for that content is set
 * from the answer.
 */
#include "VeskSDK/ui/foundation/LayoutDirection.hpp"

#include <array>

#include "platform/foundation/DeviceSettings.hpp"

namespace vesk {

namespace {
// Position i holds the raw value of SupportedLanguage(i), and both lookups below rely on this
// order.
constexpr std::array<std::string_view, 12> rawValues{"ar", "arc", "az", "dv", "ff", "he",
                                                     "ku", "nqo", "fa", "rhg", "syr", "ur"};
}

std::optional<SupportedLanguage> supportedLanguage(std::string_view raw) {
    for (std::size_t i = 0; i < rawValues.size(); ++i)
        if (rawValues[i] == raw) return SupportedLanguage(i);
    return std::nullopt;
}

std::string_view rawValue(SupportedLanguage language) { return rawValues[std::size_t(language)]; }

std::string currentLanguageCode() {
    std::string locale = platform::DeviceSettings::current().localeIdentifier();
    // Cuts at the first _, - or @, so "ur_PK" gives "ur"; a locale with none of them is kept
    // whole.
    return locale.substr(0, locale.find_first_of("_-@"));
}

bool isRightToLeftLanguage() { return supportedLanguage(currentLanguageCode()).has_value(); }

platform::AnyView LayoutDirectionalityModifier::body() const {
    return content.onAppear([rtl = isRTL] { rtl.set(isRightToLeftLanguage()); })
        .environment(&platform::EnvironmentValues::layoutDirection,
                     *isRTL ? platform::LayoutDirection::rightToLeft : platform::LayoutDirection::leftToRight);
}

platform::AnyView layoutDirectionality(platform::AnyView content) {
    return LayoutDirectionalityModifier{{}, std::move(content)};
}

}  // namespace vesk
