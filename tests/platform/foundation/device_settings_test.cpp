/*
 * Checks the process-wide DeviceSettings. After resetCurrent, current() equals system(), and an
 * InjectedDeviceSettings replaces it only for its own scope before restoring the previous value.
 * The injected value is seen from other threads, and now() reads the clock installed by
 * ManualTime.
 */
#include "platform/foundation/DeviceSettings.hpp"

#include <thread>

#include <gtest/gtest.h>

#include "support/InjectedDeviceSettings.hpp"
#include "support/ManualTime.hpp"

namespace {

using platform::DeviceSettings;

TEST(DeviceSettings, CurrentIsTheSystemsUntilReplaced) {
    // Resetting first makes the test independent of settings left behind by earlier tests.
    DeviceSettings::resetCurrent();
    EXPECT_EQ(DeviceSettings::current(), DeviceSettings::system());
    EXPECT_FALSE(DeviceSettings::current().timeZoneIdentifier().empty());
    EXPECT_FALSE(DeviceSettings::current().localeIdentifier().empty());
}

TEST(DeviceSettings, TestsInjectAndRestore) {
    const auto system = DeviceSettings::system();
    {
        vesk::testing::InjectedDeviceSettings injected(
            DeviceSettings("ar_AE", "islamic-umalqura", "Asia/Dubai", {"ar-AE", "en"}));
        const auto current = DeviceSettings::current();
        EXPECT_EQ(current.localeIdentifier(), "ar_AE");
        EXPECT_EQ(current.calendarIdentifier(), "islamic-umalqura");
        EXPECT_EQ(current.timeZoneIdentifier(), "Asia/Dubai");
        EXPECT_EQ(current.preferredLanguages(), (std::vector<std::string>{"ar-AE", "en"}));
        // Other threads see the same instance.
        std::string seen;
        // A fresh thread reads the same shared value, not a per-thread copy.
        std::thread([&] { seen = DeviceSettings::current().localeIdentifier(); }).join();
        EXPECT_EQ(seen, "ar_AE");
    }
    // Leaving the injected scope restores the system settings.
    EXPECT_EQ(DeviceSettings::current(), system);
}

TEST(DeviceSettings, NowComesFromTheClock) {
    vesk::testing::ManualTime time;
    const auto settings = DeviceSettings::current();
    // A copy of the settings made before the clock moves still follows it, so now() asks the clock
    // each time.
    EXPECT_EQ(settings.now(), platform::ManualClock::defaultStart());
    time.clock->advance(platform::Seconds(90));
    EXPECT_EQ(settings.now(), platform::ManualClock::defaultStart() + std::chrono::seconds(90));
}

}  // namespace
