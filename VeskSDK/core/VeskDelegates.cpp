/*
 * Holds the host's success notifier, error notifier and error logger in one process-wide,
 * never-destroyed instance; reset uninstalls all three.
 */
#include "VeskSDK/core/VeskDelegates.hpp"

namespace vesk {

VeskDelegates::VeskDelegates() : successNotifier(*this, {}), errorNotifier(*this, {}), errorLogger(*this, {}) {}

VeskDelegates& VeskDelegates::shared() {
    static VeskDelegates* instance = new VeskDelegates();
    return *instance;
}

void VeskDelegates::reset() {
    successNotifier.set({});
    errorNotifier.set({});
    errorLogger.set({});
}

}  // namespace vesk
