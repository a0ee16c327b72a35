#pragma once
// The user's locale, calendar, time zone and languages, and "now", as the device reports them. Every
// person-facing date and number operation reads the current instance at the moment it is made, so a test (or a
// host) that injects other settings sees them from the next call on.

#include <string>
#include <vector>

#include "platform/runtime/Clock.hpp"

namespace platform {

class DeviceSettings {
public:
    // Identifiers: locale "en_US" or "ar-AE"; calendar in BCP 47 form ("gregorian", "islamic-umalqura",
    // "buddhist"); time zone in IANA form ("Asia/Dubai", "UTC"; an unknown one behaves as UTC);
    // languages in preference order ("en-US", "ar").
    DeviceSettings(std::string localeIdentifier, std::string calendarIdentifier, std::string timeZoneIdentifier,
                   std::vector<std::string> preferredLanguages);

    // The settings of this process's environment (LANG / LC_*, TZ), read through ICU's defaults.
    static DeviceSettings system();

    // The process-wide instance: the system's until replaced. Safe from any thread.
    static DeviceSettings current();
    static void setCurrent(DeviceSettings settings);
    static void resetCurrent();

    // Values
    const std::string& localeIdentifier() const { return localeIdentifier_; }
    const std::string& calendarIdentifier() const { return calendarIdentifier_; }
    const std::string& timeZoneIdentifier() const { return timeZoneIdentifier_; }
    const std::vector<std::string>& preferredLanguages() const { return preferredLanguages_; }

    // The present moment, from the process-wide clock (virtual time under a test's ManualClock).
    Date now() const;

    friend bool operator==(const DeviceSettings&, const DeviceSettings&) = default;

private:
    std::string localeIdentifier_;
    std::string calendarIdentifier_;
    std::string timeZoneIdentifier_;
    std::vector<std::string> preferredLanguages_;
};

}  // namespace platform
