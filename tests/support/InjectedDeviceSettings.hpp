#pragma once
// Installs device settings (locale, calendar, time zone, languages) for a test's lifetime and puts the
// process's own back afterwards.
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/DeviceSettings.hpp"

namespace vesk::testing {

class InjectedDeviceSettings {
public:
    explicit InjectedDeviceSettings(platform::DeviceSettings settings) {
        platform::DeviceSettings::setCurrent(std::move(settings));
    }
    // A Gregorian en_US device in Dubai unless told otherwise: fixed, and away from UTC so time-zone slips show.
    InjectedDeviceSettings(std::string locale = "en_US", std::string timeZone = "Asia/Dubai",
                           std::string calendar = "gregorian")
        : InjectedDeviceSettings(platform::DeviceSettings(locale, std::move(calendar), std::move(timeZone), {locale})) {
    }
    ~InjectedDeviceSettings() { platform::DeviceSettings::resetCurrent(); }
    InjectedDeviceSettings(const InjectedDeviceSettings&) = delete;
    InjectedDeviceSettings& operator=(const InjectedDeviceSettings&) = delete;
};

}  // namespace vesk::testing
