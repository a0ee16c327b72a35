#pragma once
// The kit's shared objects fresh and the device's settings fixed while a test drives the kit against the sample
// back end; both are put back when the test ends. Declared as a fixture's last member, it is made after the fixture's
// other members and undone before them.
#include <gtest/gtest.h>

#include <chrono>

#include "VeskSDK/core/VeskDelegates.hpp"
#include "VeskSDK/core/VeskGlobals.hpp"
#include "VeskSDK/core/VeskTokenManager.hpp"
#include "VeskSDK/viewmodel/VeskViewModel.hpp"
#include "demo/backend/SampleBackend.hpp"
#include "platform/foundation/DeviceSettings.hpp"
#include "support/ManualTime.hpp"
#include "support/SettledRequests.hpp"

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

// A started sample back end on 20 March 2024 whose token the kit holds, the manual clock and a fresh kit in Dubai:
// the ground of the tests that drive the kit's view models against the back end. Each case ends at rest (the
// start-up reads included) before the back end stops.
class KitAgainstSampleBackend : public testsupport::KitTest {
protected:
  KitAgainstSampleBackend() {
    backend.start();
    vesk::VeskTokenManager::shared().setToken(backend.token());
  }
  vesk::VeskAuthCredentials credentials() const { return {backend.baseUrl(), backend.token(), "CUST-100245"}; }

  vesk::testing::ManualTime time;
  SampleBackend backend{SampleBackend::Options{
      .port = 0, .token = "", .today = std::chrono::sys_days(std::chrono::year(2024) / std::chrono::March / 20)}};
  FreshKit kit{"Asia/Dubai"};
};

}  // namespace demo::backend
