/*
 * Drives the detail of one transaction. A GET by the host's identifier fills the shown record and
 * seeds the editable note, tags, brand field and category. Each write kind then turns the present
 * input into a TransactionUpdate and sends it as a PUT through the per-transaction writes taken
 * from the customer's record. `started` detaches the first read, and `keepWritesOf` binds the five
 * writes once that read yields a numeric id. `sendNow` checks those writes, runs the tap through
 * `takeTap`, which calls `send`, and `send` stores the answer or a read-back record before
 * returning.
 */
#include "VeskSDK/features/transactions/TransactionDetailViewModel.hpp"

#include "VeskSDK/core/Money.hpp"
#include "platform/foundation/CharacterSet.hpp"
#include "platform/foundation/Unicode.hpp"
#include "platform/foundation/Url.hpp"
#include "platform/runtime/MainQueue.hpp"

namespace vesk {
namespace {

// The shared pointer lives in the coroutine frame, so the view model stays alive while the
// detached read runs.
platform::Task<void> runRead(std::shared_ptr<TransactionDetailViewModel> viewModel) {
    co_await viewModel->getTransaction();
}

// The brand the transaction holds for the customer: the recognised one, or the one they reported.
std::string brandOf(const VeskTransaction& transaction) {
    // When the chosen field is absent the result is empty, even if the other field holds a name.
    return (transaction.isBrandValid ? transaction.brandName : transaction.userEditedBrandName).value_or("");
}

}  // namespace

TransactionDetailViewModel::TransactionDetailViewModel(std::string id, VeskAuthCredentials credentials)
    : VeskViewModel(std::move(credentials), std::nullopt, true, false), id(std::move(id)) {}

std::shared_ptr<TransactionDetailViewModel> TransactionDetailViewModel::make(std::string id,
                                                                             VeskAuthCredentials credentials) {
    return makeViewModel<TransactionDetailViewModel>(std::move(id), std::move(credentials));
}

void TransactionDetailViewModel::started() {
    // The read runs unawaited; `started` returns before any answer arrives.
    runRead(sharedSelf()).detach();
}

bool TransactionDetailViewModel::noteHasUpdates() const {
    // Both sides are trimmed at their ends and compared canonically, so "hi " against "hi", or a
    // composed against a decomposed accent, counts as no change.
    const auto whitespaces = platform::CharacterSet::whitespaces();
    return !platform::unicode::canonicallyEqual(platform::unicode::trimmingCharacters(initialNotes, whitespaces),
                                       platform::unicode::trimmingCharacters(*notes, whitespaces));
}

std::optional<std::int64_t> TransactionDetailViewModel::loadedId() const {
    const std::optional<VeskTransaction> shown = shownTransaction();
    return shown ? std::optional<std::int64_t>(shown->id) : std::nullopt;
}

platform::Task<void> TransactionDetailViewModel::getTransaction() {
    auto self = sharedSelf();
    co_await platform::onMain();
    // The token from `begin` ties the answer below to this read; `failed` and `arrived` take it
    // back.
    const std::uint64_t load = transaction.begin();
    // The identifier comes from the host: it must stay inside its one path segment.
    std::optional<VeskResponse<VeskTransaction>> response = co_await makeRequest<VeskTransaction>(
        "/transaction/" + platform::percentEncodePathSegment(id) + "/", platform::Json::object(), "GET", false);
    // Seeding runs on the main queue; `self` keeps the view model alive until the posted block
    // runs.
    platform::MainQueue::shared().post([self, load, response = std::move(response)] {
        // No response at all marks the load failed and seeds nothing.
        if (!response) {
            self->transaction.failed(load);
            return;
        }
        const std::optional<VeskTransaction>& record = response->data;
        // An answer without a record hands the shown record to `arrived`, so what was shown stays.
        // Seeding below still needs a record, and nothing is seeded when `arrived` rejects the
        // token.
        if (!self->transaction.arrived(load, record ? record : self->shownTransaction()) || !record) return;
        // Only the first call takes the writes, so later reads of this view model keep the ones
        // already bound.
        self->keepWritesOf(record->id);
        self->notes = record->userNote.value_or("");
        // Editable copy and baseline get the same value, so `noteHasUpdates` is false right after
        // a read.
        self->initialNotes = *self->notes;
        self->userTags = record->tags.value_or(std::vector<std::string>{});
        self->initialUserTags = *self->userTags;
        self->brandQuery = brandOf(*record);
        self->selectedCategoryId = record->categoryID;
    });
}

std::string TransactionDetailViewModel::writeKey(std::int64_t id, TransactionWrite kind) {
    // Indexed by the enumerator's value, so each TransactionWrite needs a name here in declaration
    // order: feedback→"save", report→"report", and so on up to cancellation→"cancel".
    static constexpr const char* names[] = {"save", "report", "category", "custom category", "cancel"};
    return WriteKey::transaction(id, names[std::size_t(kind)]);
}

void TransactionDetailViewModel::keepWritesOf(std::int64_t id) {
    // A set first slot means the whole loop already ran, because every slot is filled in one pass.
    if (writes_[0]) return;
    for (std::size_t kind = 0; kind < writes_.size(); ++kind) {
        writes_[kind] = WriteRecord::shared().write(credentials(), writeKey(id, TransactionWrite(kind)));
        // The returned cancellable is held in `relays_` at the same index as its write.
        relays_[kind] = writes_[kind]->relayTo(*this);
    }
    // Sent once, after all five slots are filled, so observers never see a partly bound set of
    // writes.
    sendWillChange();
}

bool TransactionDetailViewModel::writeOnItsWay() const {
    // A write of any kind on its way blocks every kind.
    for (const auto& write : writes_)
        if (write && write->onItsWay()) return true;
    return false;
}

std::optional<TransactionUpdate> TransactionDetailViewModel::updateFor(TransactionWrite kind,
                                                                       const std::optional<std::string>& staged) const {
    const std::optional<std::int64_t> id = loadedId();
    // With no loaded transaction, every kind sends nothing.
    if (!id) return std::nullopt;
    switch (kind) {
        case TransactionWrite::feedback:
            return TransactionUpdate{.id = id, .note = *notes, .tags = *userTags};
        case TransactionWrite::report:
            // "logo" always sends. "brand" sends only when `brandSuggested`, and any other choice,
            // nullopt included, sends nothing.
            if (staged == "logo") return TransactionUpdate{.id = id, .isLogoValid = false};
            if (staged != "brand" || !brandSuggested()) return std::nullopt;
            return TransactionUpdate{.id = id, .isBrandValid = false,
                                     .userEditedBrandName = platform::unicode::trimmedName(*brandQuery)};
        case TransactionWrite::category:
            // The selected category is sent as it stands, even when it is nullopt.
            return TransactionUpdate{.id = id, .isCategoryValid = false, .userEditedCategoryId = *selectedCategoryId};
        case TransactionWrite::customCategory:
            if (!customCategoryNamed()) return std::nullopt;
            return TransactionUpdate{.id = id, .isCategoryValid = false,
                                     .userEditedCategoryName = platform::unicode::trimmedName(*customCategoryName)};
        case TransactionWrite::cancellation:
            // A cancellation marks logo, brand and category valid again in one update.
            return TransactionUpdate{.id = id, .isBrandValid = true, .isLogoValid = true, .isCategoryValid = true};
    }
    // Reached only for a value outside the enumeration.
    return std::nullopt;
}

platform::Task<Written<VeskTransaction>> TransactionDetailViewModel::send(TransactionWrite kind,
                                                                         TransactionUpdate update) {
    auto self = sharedSelf();
    // Without a loaded transaction there is no path to send to.
    if (!update.id) co_return Written<VeskTransaction>{};
    auto& main = platform::MainQueue::shared();
    // `loading` is set through the main queue; the early return above never sets it.
    main.post([self] { self->loading = true; });
    const std::string path = "/transaction/" + std::to_string(*update.id) + "/";
    // The same body is sent by the PUT and checked by the read-back test.
    const platform::Json body = update.map();
    // Read again after a lost or unreadable answer, the transaction shows this write: the whole of what was sent. A
    // category of the customer's own is no field of the transaction: the record shows it as the category it suggests
    // (the category flagged wrong alone is no proof, an earlier report flags it too). A cancellation also leaves no
    // open report.
    std::function<bool(const VeskTransaction&)> shows = [body](const VeskTransaction& record) {
        try {
            // The record is encoded and checked for every sent field; an encoding failure counts
            // as not showing the write.
            return holdsWhatWasSent(platform::encodeJson(record), body);
        } catch (...) {
            return false;
        }
    };
    if (kind == TransactionWrite::customCategory) {
        // The test captures the sent name. The write is shown only when the category is flagged
        // wrong and the suggested category's name canonically equals that name.
        shows = [name = update.userEditedCategoryName.value_or("")](const VeskTransaction& record) {
            return !record.isCategoryValid && record.suggestedCategory &&
                   platform::unicode::canonicallyEqual(record.suggestedCategory->name, name);
        };
    } else if (kind == TransactionWrite::cancellation) {
        // Wraps the general test and adds that no review is open.
        shows = [holds = shows](const VeskTransaction& record) {
            return holds(record) && !isOpenReport(record.review ? record.review->status : std::nullopt);
        };
    }
    // The settling read holds its path and test only; the record it found showing the write is kept for this send.
    auto found = std::make_shared<std::optional<VeskTransaction>>();
    WriteCheck check = ReadBack::checkShows<VeskTransaction>(
        credentials(), path, [shows, found](const std::optional<VeskTransaction>& record) {
            if (!record || !shows(*record)) return false;
            *found = record;
            return true;
        });
    Written<VeskTransaction> written = co_await makeWrite<VeskTransaction>(path, body, "PUT", std::move(check));
    // The caller hands `transaction` on as soon as the write returns, so it is stored first: what came back, or
    // the record read again that shows the write.
    co_await platform::onMain();
    // A done write without data takes the record the read-back found.
    if (written.done() && !written.data) written.data = *found;
    // Stored on the main thread before returning, so the caller sees the new record.
    if (written.data) transaction.edit([&](std::optional<VeskTransaction>& shown) { shown = written.data; });
    // What came back is what is saved: a cleared note or cleared tags come back absent.
    if (kind == TransactionWrite::feedback && written.data) {
        initialNotes = written.data->userNote.value_or("");
        initialUserTags = written.data->tags.value_or(std::vector<std::string>{});
    }
    main.post([self] { self->loading = false; });
    co_return written;
}

platform::Task<void> TransactionDetailViewModel::readAgain(bool inputFollows) {
    auto self = sharedSelf();
    co_await platform::onMain();
    const std::optional<std::int64_t> id = loadedId();
    // Nothing is read while no transaction is loaded.
    if (!id) co_return;
    const std::optional<std::optional<VeskTransaction>> read =
        co_await ReadBack::record<VeskTransaction>(credentials(), "/transaction/" + std::to_string(*id) + "/");
    co_await platform::onMain();
    // The outer nullopt is a failed read and the inner one an answer without a record; both change
    // nothing.
    if (!read || !*read) co_return;
    const VeskTransaction& record = **read;
    // Computed before the baselines below are replaced, so the customer's edits are measured
    // against the old baseline.
    const bool untouched = inputFollows && !noteHasUpdates() && containsSameElements(initialUserTags, *userTags);
    transaction.edit([&](std::optional<VeskTransaction>& shown) { shown = record; });
    initialNotes = record.userNote.value_or("");
    initialUserTags = record.tags.value_or(std::vector<std::string>{});
    if (untouched) {
        // Only untouched input follows the new record; any edits the customer made stay.
        notes = initialNotes;
        userTags = initialUserTags;
    }
}

platform::Task<Written<VeskTransaction>> TransactionDetailViewModel::provideTransactionFeedback() {
    // Each operation picks a kind and the report's choice and hands them to `sendNow`.
    return sendNow(TransactionWrite::feedback, std::nullopt);
}

platform::Task<Written<VeskTransaction>> TransactionDetailViewModel::updateLogo() {
    return sendNow(TransactionWrite::report, "logo");
}

platform::Task<Written<VeskTransaction>> TransactionDetailViewModel::updateBrand() {
    return sendNow(TransactionWrite::report, "brand");
}

platform::Task<Written<VeskTransaction>> TransactionDetailViewModel::updateCategory() {
    return sendNow(TransactionWrite::category, std::nullopt);
}

bool TransactionDetailViewModel::customCategoryNamed() const {
    // A name of only blanks trims to empty and counts as not named.
    return !platform::unicode::trimmedName(*customCategoryName).empty();
}

bool TransactionDetailViewModel::brandSuggested() const {
    const std::string suggested = platform::unicode::trimmedName(*brandQuery);
    const std::optional<VeskTransaction> shown = shownTransaction();
    // Empty input fails. With a transaction shown, a name canonically equal to its current brand
    // also fails; with none shown, any non-blank name passes.
    return !suggested.empty() && !(shown && platform::unicode::canonicallyEqual(suggested, brandOf(*shown)));
}

platform::Task<Written<VeskTransaction>> TransactionDetailViewModel::setCustomCategory() {
    return sendNow(TransactionWrite::customCategory, std::nullopt);
}

platform::Task<Written<VeskTransaction>> TransactionDetailViewModel::cancelReport() {
    return sendNow(TransactionWrite::cancellation, std::nullopt);
}

platform::Task<Written<VeskTransaction>> TransactionDetailViewModel::sendNow(TransactionWrite kind,
                                                                            std::optional<std::string> staged) {
    auto self = sharedSelf();
    // Refused with an empty result when the writes are not yet bound (no read has shown a
    // transaction) or any write is on its way.
    if (!write(kind) || writeOnItsWay()) co_return Written<VeskTransaction>{};
    const std::optional<TransactionUpdate> update = updateFor(kind, staged);
    platform::Task<Tapped<VeskTransaction>> tap = takeTap(WriteTap<VeskTransaction>{
        .write = write(kind),
        .sent = update ? std::optional(update->map()) : std::nullopt,
        .send = [self, kind, update](SentOver) { return self->send(kind, *update); },
        .words = {.foundMade = [self](bool) { return self->readAgain(false); }, .tells = false},
    });
    const Tapped<VeskTransaction> tapped = co_await std::move(tap);
    co_await platform::onMain();
    // A write found already made is reported done, carrying the transaction now shown.
    if (tapped.end == TapEnd::foundMade)
        co_return Written<VeskTransaction>{.outcome = WriteOutcome::done, .data = shownTransaction()};
    co_return tapped.written;
}

}  // namespace vesk
