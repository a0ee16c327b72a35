#pragma once
// Reads of what a write changes, on the write's own road: the read it is sent over, and the read that settles it when
// its answer was lost or unreadable. A read and a check hold what they need by themselves (the credentials, the path,
// what was sent and how to compare), never a view model or a screen: the write they settle is kept in the customer's
// record of writes and may be settled after every screen that showed it has gone.
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "VeskSDK/core/RequestPipeline.hpp"
#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "VeskSDK/core/VeskError.hpp"
#include "VeskSDK/core/WriteCheck.hpp"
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

    // A read of the record at `endpoint`, named by it, for a write's check or the read a write is sent over: what it
    // found is kept as the record (none when there is none, `found`).
    template <class T>
    static RecordRead recordRead(VeskAuthCredentials credentials, std::string endpoint) {
        return RecordRead{endpoint, [credentials = std::move(credentials), endpoint] {
                              return keptRecord<T>(credentials, endpoint);
                          }};
    }
    // The record `recordRead<T>` found at `endpoint`: none when that read failed or was not made; an empty record when
    // there is none.
    template <class T>
    static const std::optional<T>* found(const RecordsRead& reads, const std::string& endpoint) {
        return reads.find<std::optional<T>>(endpoint);
    }

    // Whether the record read from `endpoint` (none when there is no such record) shows the write, as `test` tells; it
    // cannot tell when the read failed.
    template <class T>
    static WriteCheck checkShows(VeskAuthCredentials credentials, std::string endpoint,
                                 std::function<bool(const std::optional<T>&)> test) {
        RecordRead read = recordRead<T>(std::move(credentials), endpoint);
        return WriteCheck{.reads = {std::move(read)},
                          .judge = [endpoint = std::move(endpoint), test = std::move(test)](const RecordsRead& reads) {
                              const std::optional<T>* record = found<T>(reads, endpoint);
                              return record ? verdictOf(test(*record)) : WriteVerdict::cannotTell;
                          }};
    }
    // Whether the record read from `endpoint` holds the whole of what a write set: every value of `sent` under the
    // same keys, and each of `cleared` (keys the write leaves out of its body to switch them off) absent or off.
    template <class T>
    static WriteCheck checkHolds(VeskAuthCredentials credentials, std::string endpoint, platform::Json sent,
                                 std::vector<std::string> cleared = {}) {
        return checkShows<T>(std::move(credentials), std::move(endpoint),
                             [sent = std::move(sent), cleared = std::move(cleared)](const std::optional<T>& read) {
                                 try {
                                     return read && holdsWhatWasSent(platform::encodeJson(*read), sent, cleared);
                                 } catch (...) {
                                     return false;
                                 }
                             });
    }

private:
    template <class T>
    static platform::Task<std::optional<std::any>> keptRecord(VeskAuthCredentials credentials, std::string endpoint) {
        std::optional<std::optional<T>> read = co_await record<T>(std::move(credentials), std::move(endpoint));
        if (!read) co_return std::nullopt;
        co_return std::any(std::move(*read));
    }
};

}  // namespace vesk
