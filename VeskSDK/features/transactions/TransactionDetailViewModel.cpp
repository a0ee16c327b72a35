#include "VeskSDK/features/transactions/TransactionDetailViewModel.hpp"

#include "platform/foundation/CharacterSet.hpp"
#include "platform/foundation/Unicode.hpp"
#include "platform/foundation/Url.hpp"
#include "platform/runtime/MainQueue.hpp"

namespace vesk {
namespace {

platform::Task<void> runRead(std::shared_ptr<TransactionDetailViewModel> viewModel) {
    co_await viewModel->getTransaction();
}

// The brand the transaction holds for the customer: the recognised one, or the one they reported.
std::string brandOf(const VeskTransaction& transaction) {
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
    runRead(sharedSelf()).detach();
}

bool TransactionDetailViewModel::noteHasUpdates() const {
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
    const std::uint64_t load = transaction.begin();
    // The identifier comes from the host: it must stay inside its one path segment.
    std::optional<VeskResponse<VeskTransaction>> response = co_await makeRequest<VeskTransaction>(
        "/transaction/" + platform::percentEncodePathSegment(id) + "/", platform::Json::object(), "GET", false);
    platform::MainQueue::shared().post([self, load, response = std::move(response)] {
        if (!response) {
            self->transaction.failed(load);
            return;
        }
        const std::optional<VeskTransaction>& record = response->data;
        if (!self->transaction.arrived(load, record ? record : self->shownTransaction()) || !record) return;
        self->notes = record->userNote.value_or("");
        self->initialNotes = *self->notes;
        self->userTags = record->tags.value_or(std::vector<std::string>{});
        self->initialUserTags = *self->userTags;
        self->brandQuery = brandOf(*record);
        self->selectedCategoryId = record->categoryID;
    });
}

platform::Task<Written<VeskTransaction>> TransactionDetailViewModel::send(TransactionUpdate update, bool closesReport) {
    auto self = sharedSelf();
    // Without a loaded transaction there is no path to send to.
    if (!update.id) co_return Written<VeskTransaction>{};
    auto& main = platform::MainQueue::shared();
    main.post([self] { self->loading = true; });
    const std::string path = "/transaction/" + std::to_string(*update.id) + "/";
    const platform::Json body = update.map();
    // A custom category name is not a field of the transaction: the flag beside it proves the report.
    platform::Json fields = body;
    fields.erase("user_edited_category_name");
    // After a lost answer a report's cancellation went through when the transaction read again has no open report.
    const auto reportClosed = [](const std::optional<VeskTransaction>& record) {
        return record && !isOpenReport(record->review ? record->review->status : std::nullopt);
    };
    WriteCheck check = [self, path, fields, closesReport, reportClosed] {
        return closesReport ? self->readBackShows<VeskTransaction>(path, reportClosed)
                            : self->readBackHolds<VeskTransaction>(path, fields);
    };
    Written<VeskTransaction> written = co_await makeWrite<VeskTransaction>(path, body, "PUT", std::move(check));
    // The caller hands `transaction` on as soon as the write returns, so it is stored first.
    co_await platform::onMain();
    if (written.data) transaction.edit([&](std::optional<VeskTransaction>& shown) { shown = written.data; });
    main.post([self] { self->loading = false; });
    co_return written;
}

platform::Task<WriteOutcome> TransactionDetailViewModel::provideTransactionFeedback() {
    auto self = sharedSelf();
    TransactionUpdate update{.id = loadedId(), .note = *notes, .tags = *userTags};
    const Written<VeskTransaction> written = co_await send(std::move(update));
    if (!written.done()) co_return written.outcome;
    co_await platform::onMain();
    // What came back is what is saved: a cleared note or cleared tags come back absent. Proved by a read after a
    // lost answer, what was sent is saved.
    initialNotes = written.data ? written.data->userNote.value_or("") : *notes;
    initialUserTags = written.data ? written.data->tags.value_or(std::vector<std::string>{}) : *userTags;
    co_return written.outcome;
}

platform::Task<WriteOutcome> TransactionDetailViewModel::updateLogo() {
    auto self = sharedSelf();
    TransactionUpdate update{.id = loadedId(), .isLogoValid = false};
    const Written<VeskTransaction> written = co_await send(std::move(update));
    co_return written.outcome;
}

platform::Task<WriteOutcome> TransactionDetailViewModel::updateBrand() {
    auto self = sharedSelf();
    if (!brandSuggested()) co_return WriteOutcome::refused;
    TransactionUpdate update{.id = loadedId(), .isBrandValid = false,
                             .userEditedBrandName = platform::unicode::trimmedName(*brandQuery)};
    const Written<VeskTransaction> written = co_await send(std::move(update));
    co_return written.outcome;
}

platform::Task<WriteOutcome> TransactionDetailViewModel::updateCategory() {
    auto self = sharedSelf();
    TransactionUpdate update{.id = loadedId(), .isCategoryValid = false, .userEditedCategoryId = *selectedCategoryId};
    const Written<VeskTransaction> written = co_await send(std::move(update));
    co_return written.outcome;
}

bool TransactionDetailViewModel::customCategoryNamed() const {
    return !platform::unicode::trimmedName(*customCategoryName).empty();
}

bool TransactionDetailViewModel::brandSuggested() const {
    const std::string suggested = platform::unicode::trimmedName(*brandQuery);
    const std::optional<VeskTransaction> shown = shownTransaction();
    return !suggested.empty() && !(shown && platform::unicode::canonicallyEqual(suggested, brandOf(*shown)));
}

platform::Task<WriteOutcome> TransactionDetailViewModel::setCustomCategory() {
    auto self = sharedSelf();
    if (!customCategoryNamed()) co_return WriteOutcome::refused;
    TransactionUpdate update{.id = loadedId(), .isCategoryValid = false, .userEditedCategoryName = platform::unicode::trimmedName(*customCategoryName)};
    const Written<VeskTransaction> written = co_await send(std::move(update));
    co_return written.outcome;
}

platform::Task<WriteOutcome> TransactionDetailViewModel::cancelReport() {
    auto self = sharedSelf();
    TransactionUpdate update{.id = loadedId(), .isBrandValid = true, .isLogoValid = true, .isCategoryValid = true};
    const Written<VeskTransaction> written = co_await send(std::move(update), true);
    co_return written.outcome;
}

}  // namespace vesk
