#pragma once
// The kit lays its sheets out right to left when the current language is written that way, whatever the host's
// own direction: the language code of the device's locale is one of the right-to-left languages it knows.
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/Environment.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

enum class SupportedLanguage { ar, arc, az, dv, ff, he, ku, nqo, fa, rhg, syr, ur };

// Exact, case-sensitive match of a raw value.
std::optional<SupportedLanguage> supportedLanguage(std::string_view rawValue);
std::string_view rawValue(SupportedLanguage language);

// The language code of the device's locale ("ar" for "ar_AE"); empty when it has none.
std::string currentLanguageCode();
bool isRightToLeftLanguage();

// Decides the direction each time its content comes on screen and sets it for the whole content.
struct LayoutDirectionalityModifier : platform::View<LayoutDirectionalityModifier> {
    platform::AnyView content;
    platform::State<bool> isRTL{false};
    platform::AnyView body() const;
};

platform::AnyView layoutDirectionality(platform::AnyView content);

}  // namespace vesk
