#pragma once
// The kit's shared objects fresh and the device's settings fixed while a test drives the kit against the sample
// back end; both are put back when the test ends. Declared as a fixture's last member, it is made after the fixture's
// other members and undone before them.
#include "VeskSDK/core/VeskDelegates.hpp"
#include "VeskSDK/core/VeskGlobals.hpp"
#include "VeskSDK/core/VeskTokenManager.hpp"
#include "platform/foundation/DeviceSettings.hpp"

namespace demo::backend {

class FreshKit {
public:
  explicit FreshKit(const char* timeZone) {
    platform::DeviceSettings::setCurrent(platform::DeviceSettings("en_US", "gregorian", timeZone, {"en"}));
    reset();
  }
  ~FreshKit() {
    reset();
    platform::DeviceSettings::resetCurrent();
  }
  FreshKit(const FreshKit&) = delete;
  FreshKit& operator=(const FreshKit&) = delete;

  static void reset() {
    vesk::VeskGlobals::shared().reset();
    vesk::VeskDelegates::shared().reset();
    vesk::VeskTokenManager::shared().reset();
  }
};

}  // namespace demo::backend
