#pragma once
// Fixtures of the core tests: a captured error logger, pinned device settings, clean shared
// objects, and access tokens made to order.
#include <algorithm>
#include <memory>
#include <mutex>
#include <span>
#include <string_view>
#include <string>
#include <vector>

#include "VeskSDK/core/VeskAnalytics.hpp"
#include "VeskSDK/core/VeskDelegates.hpp"
#include "VeskSDK/core/VeskError.hpp"
#include "VeskSDK/core/VeskGlobals.hpp"
#include "VeskSDK/core/VeskTokenManager.hpp"
#include "VeskSDK/viewmodel/Read.hpp"
#include "platform/foundation/Base64.hpp"
#include "platform/foundation/DeviceSettings.hpp"
#include "platform/foundation/Json.hpp"

namespace vesk::testing {

// Installs an error logger that keeps every error it receives (from any thread).
class ErrorCapture {
public:
    ErrorCapture() {
        VeskDelegates::shared().errorLogger.set([this](std::shared_ptr<VeskError> error) {
            std::lock_guard lock(mutex_);
            errors_.push_back(std::move(error));
        });
    }
    ~ErrorCapture() { VeskDelegates::shared().errorLogger.set({}); }
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;

    void clear() {
        std::lock_guard lock(mutex_);
        errors_.clear();
    }
    std::vector<std::shared_ptr<VeskError>> errors() const {
        std::lock_guard lock(mutex_);
        return errors_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<VeskError>> errors_;
};

// The host's notifiers for a stretch of a test: what each heard, installed while alive (one not asked for is none)
// and removed when it goes, so no notifier outlives what it writes into.
struct CapturedNotices {
    CapturedNotices(bool success, bool error) {
        VeskDelegates::shared().successNotifier.set({});
        VeskDelegates::shared().errorNotifier.set({});
        if (success)
            VeskDelegates::shared().successNotifier.set([this](const std::string& m) { successes.push_back(m); });
        if (error) VeskDelegates::shared().errorNotifier.set([this](const std::string& m) { failures.push_back(m); });
    }
    ~CapturedNotices() {
        VeskDelegates::shared().successNotifier.set({});
        VeskDelegates::shared().errorNotifier.set({});
    }
    CapturedNotices(const CapturedNotices&) = delete;
    CapturedNotices& operator=(const CapturedNotices&) = delete;

    bool heardAny() const { return !successes.empty() || !failures.empty(); }
    // The error notifier heard `message`.
    bool failureHeard(const std::string& message) const {
        return std::find(failures.begin(), failures.end(), message) != failures.end();
    }
    // What both heard, the successes first.
    std::vector<std::string> all() const {
        std::vector<std::string> heard = successes;
        heard.insert(heard.end(), failures.begin(), failures.end());
        return heard;
    }

    std::vector<std::string> successes, failures;
};

// What a read shows: its answer, or what it keeps through a reload or a failure; an empty value before any.
template <class T>
T shownOf(const ReadLoad<T>& read) {
    return read->shown().value_or(T{});
}

// A read in words for the read tables: "loading" or "failed" while nothing is shown, else `words(shown)`.
template <class T, class Words>
std::string readInWords(const ReadLoad<T>& read, Words words) {
    if (read->placeholder()) return read->failed() ? "failed" : "loading";
    return words(*read->shown());
}

// English, Gregorian, in `timeZone`, for the test's lifetime.
class PinnedDeviceSettings {
public:
    explicit PinnedDeviceSettings(std::string locale = "en_US", std::string calendar = "gregorian",
                                  std::string timeZone = "UTC") {
        platform::DeviceSettings::setCurrent(
            platform::DeviceSettings(std::move(locale), std::move(calendar), std::move(timeZone), {"en"}));
    }
    ~PinnedDeviceSettings() { platform::DeviceSettings::resetCurrent(); }
    PinnedDeviceSettings(const PinnedDeviceSettings&) = delete;
    PinnedDeviceSettings& operator=(const PinnedDeviceSettings&) = delete;
};

// The kit's shared objects as a new process has them, before and after the test.
class CleanSharedState {
public:
    CleanSharedState() { resetAll(); }
    ~CleanSharedState() { resetAll(); }
    CleanSharedState(const CleanSharedState&) = delete;
    CleanSharedState& operator=(const CleanSharedState&) = delete;

private:
    static void resetAll() {
        VeskGlobals::shared().reset();
        VeskDelegates::shared().reset();
        VeskTokenManager::shared().reset();
        // A logger a test installed may capture what that test owned.
        VeskAnalytics::shared().reset();
    }
};

// A JSON Web Token with `payload` (unsigned: the kit never verifies the signature).
inline std::string base64Url(std::string_view text) {
    return platform::base64::encodeUrl(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

inline std::string makeToken(const platform::Json& payload) {
    return "eyJhbGciOiJub25lIn0." + base64Url(platform::dumpJson(payload)) + ".signature";
}

inline std::string tokenWithDateRange(const std::string& minDate, const std::string& maxDate) {
    return makeToken({{"sub", "customer"}, {"transactions_min_date", minDate}, {"transactions_max_date", maxDate}});
}

}  // namespace vesk::testing

namespace vesk::testing {

// A moment in UTC.
inline platform::Date utc(int year, unsigned month, unsigned day, int hour = 0, int minute = 0) {
    using namespace std::chrono;
    return time_point_cast<platform::Date::duration>(sys_days(std::chrono::year(year) / month / day) + hours(hour) +
                                                     minutes(minute));
}

}  // namespace vesk::testing
