#pragma once
// The host's callbacks, installed through VeskSDKManager's hooks and called from any thread:
// hosts make them safe to call from worker threads.
#include <functional>
#include <memory>
#include <string>

#include "VeskSDK/core/LockedProperty.hpp"
#include "VeskSDK/core/VeskError.hpp"
#include "platform/reactive/ObservableObject.hpp"

namespace vesk {

// An empty function means "not installed".
using VeskNotifier = std::function<void(const std::string& message)>;
using VeskErrorLogger = std::function<void(std::shared_ptr<VeskError> error)>;

class VeskDelegates final : public platform::ObservableObject {
public:
    static VeskDelegates& shared();

    LockedProperty<VeskNotifier> successNotifier;
    LockedProperty<VeskNotifier> errorNotifier;
    LockedProperty<VeskErrorLogger> errorLogger;

    void reset();

private:
    VeskDelegates();
};

}  // namespace vesk
