/*
 * Keeps one process-wide set of settings behind a mutex. current() fills it from system() on first
 * use and returns a copy, setCurrent() replaces it, and resetCurrent() empties it so the next
 * current() reads the system again. system() builds settings from ICU's default locale, the
 * calendar ICU chooses for that locale, and the default time zone.
 */
#include "platform/foundation/DeviceSettings.hpp"

#include <memory>
#include <mutex>
#include <optional>

#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include "platform/foundation/IcuSupport.hpp"

namespace platform {

namespace {

// Both are never destroyed: a worker may still ask for the settings while the process exits.
std::mutex& currentMutex() {
    // The local static is initialised once, even when several threads make the first call at the
    // same time.
    static auto& mutex = *new std::mutex;
    return mutex;
}

std::optional<DeviceSettings>& injected() {
    static auto& settings = *new std::optional<DeviceSettings>;
    return settings;
}

}  // namespace

DeviceSettings::DeviceSettings(std::string localeIdentifier, std::string calendarIdentifier,
                               std::string timeZoneIdentifier, std::vector<std::string> preferredLanguages)
    : localeIdentifier_(std::move(localeIdentifier)),
      calendarIdentifier_(std::move(calendarIdentifier)),
      timeZoneIdentifier_(std::move(timeZoneIdentifier)),
      preferredLanguages_(std::move(preferredLanguages)) {}

DeviceSettings DeviceSettings::system() {
    const icu::Locale& locale = icu::Locale::getDefault();
    std::string localeIdentifier = locale.getBaseName();

    std::string calendarIdentifier = "gregorian";
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(locale, status));
    // Falls back to gregorian when ICU cannot make a calendar for the locale.
    if (U_SUCCESS(status) && calendar) {
        calendarIdentifier = calendar->getType();
    }

    icu::UnicodeString zoneId;
    std::unique_ptr<icu::TimeZone>(icu::TimeZone::createDefault())->getID(zoneId);

    status = U_ZERO_ERROR;
    // The locale's language tag becomes the only preferred language; an empty tag or "und"
    // (undetermined) leaves the list empty.
    std::string language = locale.toLanguageTag<std::string>(status);
    std::vector<std::string> languages;
    if (U_SUCCESS(status) && !language.empty() && language != "und") {
        languages.push_back(language);
    }
    // An empty base name falls back to en_US_POSIX.
    return DeviceSettings(localeIdentifier.empty() ? "en_US_POSIX" : localeIdentifier, calendarIdentifier,
                          icu_support::utf8FromUtf16(zoneId), languages);
}

DeviceSettings DeviceSettings::current() {
    std::lock_guard lock(currentMutex());
    // The system is read under the lock, so two threads never both fill the slot. Each caller gets
    // its own copy, so a later setCurrent() does not change settings already handed out.
    if (!injected()) {
        injected() = system();
    }
    return *injected();
}

void DeviceSettings::setCurrent(DeviceSettings settings) {
    std::lock_guard lock(currentMutex());
    injected() = std::move(settings);
}

void DeviceSettings::resetCurrent() {
    std::lock_guard lock(currentMutex());
    // Emptied rather than refilled: the next current() reads system() afresh.
    injected().reset();
}

Date DeviceSettings::now() const {
    return Clock::current()->now();
}

}  // namespace platform
