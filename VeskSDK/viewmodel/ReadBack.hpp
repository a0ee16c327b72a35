#pragma once
// Reads that settle a write whose answer was lost or unreadable. A settling read holds what it needs by itself (the
// credentials, the path, what was sent and how to compare), never a view model or a screen: the write it settles is
// kept in the customer's record of writes and may be settled after every screen that showed it has gone.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "VeskSDK/core/RequestPipeline.hpp"
#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "VeskSDK/core/VeskError.hpp"
#include "VeskSDK/core/WriteOutcome.hpp"
#include "VeskSDK/model/VeskResponse.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/runtime/Task.hpp"

namespace vesk {

struct ReadBack {
    // A GET of `endpoint`. Nothing when it failed (reported to the host's error logger, not counted as a failed load
    // of any screen: the write's outcome tells the customer). With `absentOn404`, a 404 is the back end's word that
    // the record is not there: an envelope without data.
    template <class T>
    static platform::Task<std::optional<VeskResponse<T>>> response(VeskAuthCredentials credentials,
                                                                   std::string endpoint, bool absentOn404 = false) {
        auto slot = std::make_shared<detail::ResultSlot<VeskResponse<T>>>();
        co_await detail::performRequest(std::move(credentials), endpoint, platform::Json::object(), "GET", false,
                                        detail::readerInto(slot));
        std::optional<VeskResponse<T>> answer = slot->take();
        if (absentOn404 && slot->status() == 404) co_return VeskResponse<T>{};
        if (!answer || !detail::isSuccessStatus(slot->status())) {
            if (answer) reportRefusedAnswer("GET", endpoint, slot->status(), answer->message);
            co_return std::nullopt;
        }
        co_return answer;
    }

    // One record: nothing when the read failed, an empty record when there is none (a 404 included).
    template <class T>
    static platform::Task<std::optional<std::optional<T>>> record(VeskAuthCredentials credentials,
                                                                  std::string endpoint) {
        std::optional<VeskResponse<T>> answer = co_await response<T>(std::move(credentials), std::move(endpoint), true);
        if (!answer) co_return std::nullopt;
        co_return std::move(answer->data);
    }

    // Whether the record read from `endpoint` (none when there is no such record) shows the write, as `shows` tells;
    // it cannot tell when the read failed.
    template <class T>
    static platform::Task<WriteVerdict> shows(VeskAuthCredentials credentials, std::string endpoint,
                                              std::function<bool(const std::optional<T>&)> shows) {
        const std::optional<std::optional<T>> read = co_await record<T>(std::move(credentials), std::move(endpoint));
        if (!read) co_return WriteVerdict::cannotTell;
        co_return verdictOf(shows(*read));
    }

    // Whether the record read from `endpoint` holds the whole of what a write set: every value of `sent` under the
    // same keys, and each of `cleared` (keys the write leaves out of its body to switch them off) absent or off.
    template <class T>
    static platform::Task<WriteVerdict> holds(VeskAuthCredentials credentials, std::string endpoint,
                                              platform::Json sent, std::vector<std::string> cleared = {}) {
        return shows<T>(std::move(credentials), std::move(endpoint),
                        [sent = std::move(sent), cleared = std::move(cleared)](const std::optional<T>& read) {
                            try {
                                return read && holdsWhatWasSent(platform::encodeJson(*read), sent, cleared);
                            } catch (...) {
                                return false;
                            }
                        });
    }

    // The same reads as a write's check, kept with the write until it is settled.
    template <class T>
    static WriteCheck checkShows(VeskAuthCredentials credentials, std::string endpoint,
                                 std::function<bool(const std::optional<T>&)> test) {
        return [credentials = std::move(credentials), endpoint = std::move(endpoint), test = std::move(test)] {
            return shows<T>(credentials, endpoint, test);
        };
    }
    template <class T>
    static WriteCheck checkHolds(VeskAuthCredentials credentials, std::string endpoint, platform::Json sent,
                                 std::vector<std::string> cleared = {}) {
        return [credentials = std::move(credentials), endpoint = std::move(endpoint), sent = std::move(sent),
                cleared = std::move(cleared)] { return holds<T>(credentials, endpoint, sent, cleared); };
    }
};

}  // namespace vesk
