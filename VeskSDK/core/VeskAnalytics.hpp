#pragma once
// The host's analytics logger: one flat map of texts per event, called from any thread.
#include <functional>
#include <map>
#include <string>

#include "VeskSDK/core/LockedProperty.hpp"
#include "platform/reactive/ObservableObject.hpp"

namespace vesk {

// An empty function means "not installed".
using VeskAnalyticsLogger = std::function<void(const std::map<std::string, std::string>& event)>;

class VeskAnalytics final : public platform::ObservableObject {
public:
    static VeskAnalytics& shared();

    LockedProperty<VeskAnalyticsLogger> analyticsLogger;

    void reset();

private:
    VeskAnalytics();
};

}  // namespace vesk
