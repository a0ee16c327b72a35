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

bool TransactionDetailViewModel::writeOnItsWay() const {
    for (const auto& write : writes_)
        if (write->onItsWay()) return true;
    return false;
}

std::optional<std::uint64_t> TransactionDetailViewModel::beginWrite(TransactionWrite kind, std::uint64_t sheet) {
    if (writeOnItsWay()) return std::nullopt;
    return write(kind)->begin(sheet);
}

platform::Task<std::optional<bool>> TransactionDetailViewModel::readBackWrite(std::string path, Shows shows) {
    const std::optional<std::optional<VeskTransaction>> read = co_await readBack<VeskTransaction>(path);
    if (!read) co_return std::nullopt;
    const std::optional<VeskTransaction>& record = *read;
    if (!record || !shows(*record)) co_return false;
    co_await platform::onMain();
    transaction.edit([&](std::optional<VeskTransaction>& shown) { shown = record; });
    initialNotes = record->userNote.value_or("");
    initialUserTags = record->tags.value_or(std::vector<std::string>{});
    co_return true;
}

platform::Task<Written<VeskTransaction>> TransactionDetailViewModel::send(TransactionUpdate update, Shows shows) {
    auto self = sharedSelf();
    // Without a loaded transaction there is no path to send to.
    if (!update.id) co_return Written<VeskTransaction>{};
    auto& main = platform::MainQueue::shared();
    main.post([self] { self->loading = true; });
    const std::string path = "/transaction/" + std::to_string(*update.id) + "/";
    const platform::Json body = update.map();
    if (!shows) {
        shows = [body](const VeskTransaction& record) {
            try {
                return holdsWhatWasSent(platform::encodeJson(record), body);
            } catch (...) {
                return false;
            }
        };
    }
    WriteCheck check = checkHeldWeakly<TransactionDetailViewModel>(
        self, [path, shows](std::shared_ptr<TransactionDetailViewModel> model) {
            return model->readBackWrite(path, shows);
        });
    Written<VeskTransaction> written = co_await makeWrite<VeskTransaction>(path, body, "PUT", std::move(check));
    // The caller hands `transaction` on as soon as the write returns, so it is stored first.
    co_await platform::onMain();
    if (written.data) transaction.edit([&](std::optional<VeskTransaction>& shown) { shown = written.data; });
    main.post([self] { self->loading = false; });
    co_return written;
}

platform::Task<Written<VeskTransaction>> TransactionDetailViewModel::provideTransactionFeedback() {
    auto self = sharedSelf();
    TransactionUpdate update{.id = loadedId(), .note = *notes, .tags = *userTags};
    const Written<VeskTransaction> written = co_await send(std::move(update));
    co_await platform::onMain();
    // What came back is what is saved: a cleared note or cleared tags come back absent. Proved by a read after a
    // lost answer, the record read was taken as saved.
    if (written.data) {
        initialNotes = written.data->userNote.value_or("");
        initialUserTags = written.data->tags.value_or(std::vector<std::string>{});
    }
    co_return written;
}

platform::Task<Written<VeskTransaction>> TransactionDetailViewModel::updateLogo() {
    auto self = sharedSelf();
    TransactionUpdate update{.id = loadedId(), .isLogoValid = false};
    co_return co_await send(std::move(update));
}

platform::Task<Written<VeskTransaction>> TransactionDetailViewModel::updateBrand() {
    auto self = sharedSelf();
    if (!brandSuggested()) co_return Written<VeskTransaction>{};
    TransactionUpdate update{.id = loadedId(), .isBrandValid = false,
                             .userEditedBrandName = platform::unicode::trimmedName(*brandQuery)};
    co_return co_await send(std::move(update));
}

platform::Task<Written<VeskTransaction>> TransactionDetailViewModel::updateCategory() {
    auto self = sharedSelf();
    TransactionUpdate update{.id = loadedId(), .isCategoryValid = false, .userEditedCategoryId = *selectedCategoryId};
    co_return co_await send(std::move(update));
}

bool TransactionDetailViewModel::customCategoryNamed() const {
    return !platform::unicode::trimmedName(*customCategoryName).empty();
}

bool TransactionDetailViewModel::brandSuggested() const {
    const std::string suggested = platform::unicode::trimmedName(*brandQuery);
    const std::optional<VeskTransaction> shown = shownTransaction();
    return !suggested.empty() && !(shown && platform::unicode::canonicallyEqual(suggested, brandOf(*shown)));
}

platform::Task<Written<VeskTransaction>> TransactionDetailViewModel::setCustomCategory() {
    auto self = sharedSelf();
    if (!customCategoryNamed()) co_return Written<VeskTransaction>{};
    const std::string name = platform::unicode::trimmedName(*customCategoryName);
    TransactionUpdate update{.id = loadedId(), .isCategoryValid = false, .userEditedCategoryName = name};
    // The name is no field of the transaction: the record read again shows it as the category it suggests. The
    // category flagged wrong alone is no proof, an earlier report flags it too.
    Shows shows = [name](const VeskTransaction& record) {
        return !record.isCategoryValid && record.suggestedCategory &&
               platform::unicode::canonicallyEqual(record.suggestedCategory->name, name);
    };
    co_return co_await send(std::move(update), std::move(shows));
}

platform::Task<Written<VeskTransaction>> TransactionDetailViewModel::cancelReport() {
    auto self = sharedSelf();
    TransactionUpdate update{.id = loadedId(), .isBrandValid = true, .isLogoValid = true, .isCategoryValid = true};
    // Read again, the cancellation went through when the transaction has no open report.
    Shows shows = [](const VeskTransaction& record) {
        return !isOpenReport(record.review ? record.review->status : std::nullopt);
    };
    co_return co_await send(std::move(update), std::move(shows));
}

}  // namespace vesk
