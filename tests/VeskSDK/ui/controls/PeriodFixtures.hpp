#pragma once
// Shared set-up of the period header and month/year picker tests: a device at noon of a given day, with the
// customer's transaction dates known or not.
#include <chrono>
#include <memory>

#include "InjectedDeviceSettings.hpp"
#include "VeskSDK/core/DateHelpers.hpp"
#include "VeskSDK/core/VeskGlobals.hpp"
#include "platform/runtime/MainQueue.hpp"

namespace vesk::testing {

// An en_US device in Dubai (in the given calendar) at noon of `today`, an empty main queue, and the first and last
// transaction dates when given. Days are "y-M-d" texts, read once the device is in place.
struct DeviceAtNoon {
    explicit DeviceAtNoon(const char* today, const char* firstTransaction = nullptr,
                          const char* lastTransaction = nullptr, const char* calendar = "gregorian")
        : device("en_US", "Asia/Dubai", calendar) {
        platform::MainQueue::shared().reset();
        platform::Clock::setCurrent(std::make_shared<platform::ManualClock>(*date(today) + std::chrono::hours(12)));
        VeskGlobals::shared().today.set(platform::Clock::current()->now());
        if (firstTransaction) VeskGlobals::shared().firstTransactionDate.set(date(firstTransaction));
        if (lastTransaction) VeskGlobals::shared().lastTransactionDate.set(date(lastTransaction));
    }
    ~DeviceAtNoon() {
        VeskGlobals::shared().reset();
        platform::Clock::setCurrent(nullptr);
    }
    DeviceAtNoon(const DeviceAtNoon&) = delete;
    DeviceAtNoon& operator=(const DeviceAtNoon&) = delete;

    InjectedDeviceSettings device;
};

}  // namespace vesk::testing
