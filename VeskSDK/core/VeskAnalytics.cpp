/*
 * Holds the host's analytics logger in one process-wide instance that is never destroyed; reset
 * uninstalls it.
 */
#include "VeskSDK/core/VeskAnalytics.hpp"

namespace vesk {

VeskAnalytics::VeskAnalytics() : analyticsLogger(*this, {}) {}

VeskAnalytics& VeskAnalytics::shared() {
    static VeskAnalytics* instance = new VeskAnalytics();
    return *instance;
}

void VeskAnalytics::reset() { analyticsLogger.set({}); }

}  // namespace vesk
