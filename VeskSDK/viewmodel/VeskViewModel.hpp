#pragma once
// The base of every screen view model: loading flags, the category and tag lists of filter
// screens, the screen's period, the credentials, and makeRequest, the kit's one road to the
// back end.
//
// View models are created with makeViewModel<VM>(...), which starts the loads of the base
// initializer (the customer's date range once per process, and the category and tag lookups
// the screen asks for) and then the subclass's own `started()` loads; the tasks hold the view
// model alive until they end. Published state is written on the main queue only.
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "VeskSDK/core/DateOperations.hpp"
#include "VeskSDK/core/Period.hpp"
#include "VeskSDK/core/RequestPipeline.hpp"
#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "VeskSDK/core/VeskError.hpp"
#include "VeskSDK/core/WriteOutcome.hpp"
#include "VeskSDK/model/Category.hpp"
#include "VeskSDK/model/VeskResponse.hpp"
#include "VeskSDK/viewmodel/Read.hpp"
#include "VeskSDK/viewmodel/ReadBack.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/reactive/ObservableObject.hpp"
#include "platform/reactive/Published.hpp"
#include "platform/runtime/MainQueue.hpp"
#include "platform/runtime/Task.hpp"

namespace vesk {

namespace detail {
// What a read of a record, or of a list, asks the back end for, and what an envelope's data makes of it.
template <class R>
struct ReadPayload;
template <class T>
struct ReadPayload<std::optional<T>> {
    using type = T;
    static std::optional<T> answer(std::optional<T> data) { return data; }
};
template <class T>
struct ReadPayload<std::vector<T>> {
    using type = std::vector<T>;
    static std::vector<T> answer(std::optional<std::vector<T>> data) { return data ? std::move(*data) : type{}; }
};
}  // namespace detail

// What a write makes of a 404 in the back end's envelope: a refusal, or (a deletion's) word that what it removes is
// gone.
enum class NotFound { refused, gone };

// What a read makes of a 2xx envelope that came without its data.
enum class WithoutData {
    // Nothing there: no record, or an empty list.
    nothingThere,
    // A malformed answer to a read that always carries data: the read failed, and the host hears of it once, as a
    // data-validation error.
    malformed,
};

class VeskViewModel : public platform::ObservableObject,
                      public DateOperations,
                      public std::enable_shared_from_this<VeskViewModel> {
public:
    // Sets the published state and the screen's period (on the creating thread, the main one).
    VeskViewModel(VeskAuthCredentials credentials, std::optional<Period> dateFilter, bool withCategoryFilter,
                  bool withtagFilter);
    ~VeskViewModel() override = default;

    // Published state (main thread)
    // Work of the screen other than its reads is on its way: a write, or a lookup a form asks for. Each read has its
    // own state (`ReadLoad`, `PagedRead`).
    platform::Published<bool> loading{this, false};
    // The base lookups, each a read: the customer's categories and tags (an answer may be empty).
    ReadLoad<std::vector<Category>> categories{this};
    ReadLoad<std::vector<std::string>> tags{this};
    platform::Published<std::optional<Period>> dates{this, std::nullopt};

    const VeskAuthCredentials& credentials() const { return credentials_; }

    // DateOperations: `dates` is also kept under a lock so request tasks can read it off the main thread.
    std::optional<Period> readDates() const override;
    void writeDates(std::optional<Period> dates) override;

    // The lookups shown: the answer, or what a reload or a failure kept; none before any.
    const std::vector<Category>& shownCategories() const;
    const std::vector<std::string>& shownTags() const;
    // A sheet that lists the lookups opens: each of the screen's lookups that failed is asked for again (main thread).
    void retryFailedLookups();

    // Base loads
    platform::Task<void> getFilterData(bool withCategoryFilter, bool withtagFilter);
    platform::Task<void> getTransactionDateRange();
    platform::Task<void> getCategories();
    platform::Task<void> getTags();

    // Sends `method` to credentials.baseUrl + "/v1" + `endpoint` and decodes the envelope of T.
    // Absent after a failed load: a status outside 2xx (whatever the body holds), a body that does not decode, or no
    // answer at all. Each failure reaches the host's error logger once, with the status and the back end's message,
    // and counts in `failedLoads` so the screen can tell the customer. Present means answered: an envelope without
    // data is "nothing there", unless `withoutData` makes it a failed load like the others (reported as a
    // data-validation error). `params` (a JSON object) is the body of "PUT", "POST" and "PATCH" only.
    // Like a write, a read ends on a later turn of the main queue than the one that made it, however fast its answer
    // came (a thread held up between making a task and awaiting it finds it finished and goes on at once): what the
    // read publishes (a control it enables, say) is not there yet for the rest of the act that asked for it (a second
    // tap in the same frame).
    template <class T>
    platform::Task<std::optional<VeskResponse<T>>> makeRequest(std::string endpoint, platform::Json params,
                                                               std::string method, bool isRetry,
                                                               WithoutData withoutData = WithoutData::nothingThere) {
        platform::Task<std::optional<VeskResponse<T>>> read =
            sendRead<T>(std::move(endpoint), std::move(params), std::move(method), isRetry, withoutData);
        std::optional<VeskResponse<T>> response = co_await std::move(read);
        co_await platform::onLaterMainTurn();
        co_return response;
    }

    // makeRequest for a write. Done is a 2xx envelope with its data. An answer outside 2xx in the back end's envelope,
    // another answer outside 2xx that a gateway would not give (a 4xx page), or none when the request never left (made
    // for a customer the kit no longer serves, say), is refused: reported to the host's error logger in a write's
    // words (the back end's message when it sent one) with the method, path and status, and comes back with the
    // message and without data, whatever the body held. When the answer was lost after the request may have left, a
    // gateway answered in the back end's stead (a 502 or 504 whatever its body, or a 5xx, 408 or 429 that is not the
    // back end's envelope: a proxy that timed out while the back end went on), or a 2xx came that the kit cannot read
    // (no body, a body that does not decode, an envelope without data), `check` (when given) reads again what the write
    // changes: done when that read shows it, else unconfirmed (a read right after may come before the back end shows
    // what it did). A write without a check whose outcome is unknown so is unconfirmed. A failed write does not count
    // in `failedLoads`: the screen that asked for it tells the customer.
    // With `notFound` `gone`, a 404 in the back end's envelope is its word that what the write removes is not there:
    // done, and reported to nobody (a deletion sent over an earlier one nobody could decide, which may have been made
    // since the read the new one was sent over).
    template <class T>
    platform::Task<Written<T>> makeWrite(std::string endpoint, platform::Json params, std::string method,
                                         WriteCheck check = {}, NotFound notFound = NotFound::refused) {
        platform::Task<Written<T>> write = sendWrite<T>(std::move(endpoint), std::move(params), std::move(method),
                                                        std::move(check), notFound);
        Written<T> written = co_await std::move(write);
        // A write ends on a later turn of the main queue than the one that made it, however fast its answer came:
        // a control held while its write runs stays held through the rest of the customer's act (a second tap in
        // the same frame), which could otherwise find the write already ended and send it again.
        co_await platform::onLaterMainTurn();
        co_return written;
    }

private:
    template <class T>
    platform::Task<std::optional<VeskResponse<T>>> sendRead(std::string endpoint, platform::Json params,
                                                            std::string method, bool isRetry, WithoutData withoutData) {
        auto slot = std::make_shared<detail::ResultSlot<VeskResponse<T>>>();
        co_await detail::performRequest(credentials_, endpoint, std::move(params), method, isRetry,
                                        detail::readerInto(slot));
        std::optional<VeskResponse<T>> response = slot->take();
        const bool succeeded = detail::isSuccessStatus(slot->status());
        if (response && succeeded && (response->data || withoutData == WithoutData::nothingThere)) co_return response;
        // An undecodable body or a missing answer was reported by the pipeline; a refusal with an envelope, or a yes
        // without the data it must carry, is reported here.
        if (response && !succeeded) reportRefusedAnswer(method, endpoint, slot->status(), response->message);
        if (response && succeeded) reportDataValidationError();
        countFailedLoad();
        co_return std::nullopt;
    }

    template <class T>
    platform::Task<Written<T>> sendWrite(std::string endpoint, platform::Json params, std::string method,
                                         WriteCheck check, NotFound notFound) {
        Written<T> written;
        auto slot = std::make_shared<detail::ResultSlot<VeskResponse<T>>>();
        // A yes the kit cannot read is reported only when reading again does not show the write done.
        auto unreadable = std::make_shared<std::pair<int, std::exception_ptr>>(0, nullptr);
        detail::BodyReader reader = detail::readerInto(slot);
        reader.unreadableSuccess = [unreadable](int status, std::exception_ptr error) {
            *unreadable = {status, std::move(error)};
        };
        co_await detail::performRequest(credentials_, endpoint, std::move(params), method, false, std::move(reader));
        std::optional<VeskResponse<T>> response = slot->take();
        const std::optional<int> status = slot->status();
        const bool succeeded = detail::isSuccessStatus(status);
        if (response && response->data && succeeded) {
            written.outcome = WriteOutcome::done;
            written.data = std::move(response->data);
            co_return written;
        }
        if (response && status == 404 && notFound == NotFound::gone) {
            written.outcome = WriteOutcome::done;
            co_return written;
        }
        const bool gatewayOnly = detail::isGatewayOnlyStatus(status);
        if (response && !succeeded && !gatewayOnly) {
            if (!response->message.empty()) written.message = std::move(response->message);
            reportRefusedWrite(method, endpoint, status, written.message);
            co_return written;
        }
        if (!succeeded && !slot->lost() && !detail::isGatewayStatus(status)) {
            // An answer that does not decode was reported by the pipeline: it is the back end's refusal all the same.
            co_return written;
        }
        // A gateway's page in JSON decoded as an envelope: the host hears of the failed request in the gateway's words,
        // which are never told to the customer as the back end's.
        if (response && gatewayOnly) reportRefusedAnswer(method, endpoint, status, response->message);
        // The answer was lost, a gateway answered for the back end, or the back end said yes (2xx) in a form the kit
        // cannot read (no body, plain text, an envelope without its message or data): what it did is known only from
        // reading it again, and a read that does not show it yet proves nothing.
        WriteVerdict verdict = WriteVerdict::cannotTell;
        if (check) verdict = co_await readAndJudge(check);
        written.outcome = verdict == WriteVerdict::made ? WriteOutcome::done : WriteOutcome::unconfirmed;
        if (unreadable->second && !written.done())
            detail::reportUnreadableAnswer(method, endpoint, unreadable->first, unreadable->second);
        // A yes without the data it must carry, its write not shown: the host hears of the answer.
        if (response && succeeded && !written.done()) reportRefusedAnswer(method, endpoint, status, response->message);
        if (written.unconfirmed()) written.settle = std::move(check);
        co_return written;
    }

public:
    // One load of `read` from the GET `endpoint`, begun on the main thread in the order the loads are asked for:
    // only the newest load moves it, to the answer (one without data: no record, or an empty list, unless
    // `withoutData` says such an answer is malformed) or to failed, which keeps what was shown for the same endpoint
    // only. `read` is a member of this view model, which the load keeps alive.
    template <class R>
    platform::Task<void> loadRead(std::string endpoint, ReadLoad<R>* read,
                                  WithoutData withoutData = WithoutData::nothingThere) {
        using Payload = typename detail::ReadPayload<R>::type;
        auto self = shared_from_this();
        co_await platform::onMain();
        const std::uint64_t load = read->begin(endpoint);
        co_await platform::onWorker();
        std::optional<VeskResponse<Payload>> response =
            co_await makeRequest<Payload>(std::move(endpoint), platform::Json::object(), "GET", false, withoutData);
        platform::MainQueue::shared().post([self, read, load, response = std::move(response)]() mutable {
            if (!response) {
                read->failed(load);
                return;
            }
            read->arrived(load, detail::ReadPayload<R>::answer(std::move(response->data)));
        });
    }

    // Reads that failed on this view model (main thread); a screen tells the customer of each new one.
    platform::Published<int> failedLoads{this, 0};

    // Starts the base initializer's loads, then `started()`. Called once, by makeViewModel.
    void start();

protected:
    // A subclass's own loads, started once the view model is shared (shared_from_this works).
    virtual void started() {}

private:
    // Raises `failedLoads` on the main queue (from any thread).
    void countFailedLoad();

    VeskAuthCredentials credentials_;
    bool withCategoryFilter_;
    bool withtagFilter_;
    mutable std::mutex datesMutex_;
    std::optional<Period> datesSnapshot_;
};

template <class VM, class... Args>
std::shared_ptr<VM> makeViewModel(Args&&... args) {
    auto viewModel = std::make_shared<VM>(std::forward<Args>(args)...);
    viewModel->start();
    return viewModel;
}

}  // namespace vesk
