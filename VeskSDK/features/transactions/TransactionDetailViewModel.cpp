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
        const std::optional<std::string>& brand =
            record->isBrandValid ? record->brandName : record->userEditedBrandName;
        self->brandQuery = brand.value_or("");
        self->selectedCategoryId = record->categoryID;
    });
}

platform::Task<std::optional<VeskTransaction>> TransactionDetailViewModel::send(TransactionUpdate update) {
    auto self = sharedSelf();
    // Without a loaded transaction there is no path to send to.
    if (!update.id) co_return std::nullopt;
    auto& main = platform::MainQueue::shared();
    main.post([self] { self->loading = true; });
    const std::string path = "/transaction/" + std::to_string(*update.id) + "/";
    std::optional<VeskResponse<VeskTransaction>> response =
        co_await makeWrite<VeskTransaction>(path, update.map(), "PUT");
    std::optional<VeskTransaction> record = response ? std::move(response->data) : std::nullopt;
    // The caller hands `transaction` on as soon as the write returns, so it is stored first.
    co_await platform::onMain();
    if (record) transaction.edit([&](std::optional<VeskTransaction>& shown) { shown = record; });
    main.post([self] { self->loading = false; });
    co_return record;
}

platform::Task<bool> TransactionDetailViewModel::provideTransactionFeedback() {
    auto self = sharedSelf();
    TransactionUpdate update{.id = loadedId(), .note = *notes, .tags = *userTags};
    std::optional<VeskTransaction> record = co_await send(std::move(update));
    if (!record) co_return false;
    co_await platform::onMain();
    // What came back is what is saved: a cleared note or cleared tags come back absent.
    initialNotes = record->userNote.value_or("");
    initialUserTags = record->tags.value_or(std::vector<std::string>{});
    co_return true;
}

platform::Task<bool> TransactionDetailViewModel::updateLogo() {
    auto self = sharedSelf();
    TransactionUpdate update{.id = loadedId(), .isLogoValid = false};
    std::optional<VeskTransaction> record = co_await send(std::move(update));
    co_return record.has_value();
}

platform::Task<bool> TransactionDetailViewModel::updateBrand() {
    auto self = sharedSelf();
    TransactionUpdate update{.id = loadedId()};
    if (!brandQuery->empty()) {
        update.isBrandValid = false;
        update.userEditedBrandName = *brandQuery;
    }
    std::optional<VeskTransaction> record = co_await send(std::move(update));
    co_return record.has_value();
}

platform::Task<bool> TransactionDetailViewModel::updateCategory() {
    auto self = sharedSelf();
    TransactionUpdate update{.id = loadedId(), .isCategoryValid = false, .userEditedCategoryId = *selectedCategoryId};
    std::optional<VeskTransaction> record = co_await send(std::move(update));
    co_return record.has_value();
}

platform::Task<bool> TransactionDetailViewModel::setCustomCategory() {
    auto self = sharedSelf();
    TransactionUpdate update{.id = loadedId(), .isCategoryValid = false, .userEditedCategoryName = *customCategoryName};
    std::optional<VeskTransaction> record = co_await send(std::move(update));
    co_return record.has_value();
}

platform::Task<bool> TransactionDetailViewModel::cancelReport() {
    auto self = sharedSelf();
    TransactionUpdate update{.id = loadedId(), .isBrandValid = true, .isLogoValid = true, .isCategoryValid = true};
    std::optional<VeskTransaction> record = co_await send(std::move(update));
    co_return record.has_value();
}

}  // namespace vesk
