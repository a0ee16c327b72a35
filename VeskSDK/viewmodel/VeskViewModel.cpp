/*
 * Runs the base view model's loads and keeps its shared state. start detaches two tasks, each
 * holding a shared_ptr to the view model, then runs the subclass's started(). One task fetches the
 * customer's transaction date range on a worker and stores it in the globals on the main queue.
 * The other runs the category and tag lookups the screen asked for, through loadRead. The period
 * is mirrored under a mutex so worker tasks can read it, and failed loads are counted on the main
 * queue.
 */
#include "VeskSDK/viewmodel/VeskViewModel.hpp"

#include "VeskSDK/core/DateHelpers.hpp"
#include "VeskSDK/core/VeskGlobals.hpp"
#include "VeskSDK/model/TransactionRangeResponse.hpp"
#include "platform/runtime/MainQueue.hpp"

namespace vesk {
namespace {

// The base initializer's two unstructured tasks; each keeps the view model alive until it ends.
platform::Task<void> runTransactionDateRange(std::shared_ptr<VeskViewModel> viewModel) {
    co_await viewModel->getTransactionDateRange();
}

platform::Task<void> runFilterData(std::shared_ptr<VeskViewModel> viewModel, bool withCategoryFilter,
                                   bool withtagFilter) {
    co_await viewModel->getFilterData(withCategoryFilter, withtagFilter);
}

// Stored for the customer the read was made for only: the host may have started the kit for another since.
void storeTransactionDateRange(const TransactionRangeResponse& range, std::uint64_t customer) {
    auto& globals = VeskGlobals::shared();
    if (globals.customer.get() != customer) return;
    // A missing bound is stored as none, so a bound left from an earlier range does not remain.
    globals.firstTransactionDate.set(range.transactionsMinDate ? date(*range.transactionsMinDate) : std::nullopt);
    globals.lastTransactionDate.set(range.transactionsMaxDate ? date(*range.transactionsMaxDate) : std::nullopt);
    // Later view models see this flag and skip the request.
    globals.fetchedTransactionDate.set(true);
}

}  // namespace

VeskViewModel::VeskViewModel(VeskAuthCredentials credentials, std::optional<Period> dateFilter,
                             bool withCategoryFilter, bool withtagFilter)
    : credentials_(std::move(credentials)), withCategoryFilter_(withCategoryFilter), withtagFilter_(withtagFilter) {
    initDates(std::move(dateFilter));
}

void VeskViewModel::start() {
    // shared_from_this throws unless the view model is already owned by a shared_ptr, which
    // makeViewModel ensures before calling start.
    runTransactionDateRange(shared_from_this()).detach();
    runFilterData(shared_from_this(), withCategoryFilter_, withtagFilter_).detach();
    started();
}

void VeskViewModel::countFailedLoad() {
    // Only a shared view model has a screen to tell; the counter lives as long as the view model does.
    std::weak_ptr<VeskViewModel> weak = weak_from_this();
    platform::MainQueue::shared().post([weak] {
        // If the view model was released before the queue runs this, lock fails and the count is
        // dropped.
        if (auto self = weak.lock()) self->failedLoads = *self->failedLoads + 1;
    });
}

std::optional<Period> VeskViewModel::readDates() const {
    std::lock_guard lock(datesMutex_);
    return datesSnapshot_;
}

void VeskViewModel::writeDates(std::optional<Period> value) {
    {
        std::lock_guard lock(datesMutex_);
        datesSnapshot_ = value;
    }
    // The snapshot is written first and the lock is released before publishing, so the lock covers
    // only the copy.
    dates = std::move(value);
}

platform::Task<void> VeskViewModel::getTransactionDateRange() {
    co_await platform::onWorker();
    if (VeskGlobals::shared().fetchedTransactionDate.get()) co_return;
    // The customer is taken before the request, so a range answered after the host switched
    // customers is not stored for the new one.
    const std::uint64_t customer = VeskGlobals::shared().customer.get();
    std::optional<VeskResponse<TransactionRangeResponse>> response =
        co_await makeRequest<TransactionRangeResponse>("/customers/current", platform::Json::object(), "GET", false);
    // A failed or empty read leaves the flag unset, so the next view model started asks again.
    if (!response || !response->data) co_return;
    platform::MainQueue::shared().post(
        [range = *response->data, customer] { storeTransactionDateRange(range, customer); });
}

platform::Task<void> VeskViewModel::getFilterData(bool withCategoryFilter, bool withtagFilter) {
    // Both lookups start before either is awaited, so they run at the same time.
    std::optional<platform::Task<void>> categoryLookup;
    std::optional<platform::Task<void>> tagLookup;
    if (withCategoryFilter) categoryLookup = getCategories();
    if (withtagFilter) tagLookup = getTags();
    if (categoryLookup) co_await *categoryLookup;
    if (tagLookup) co_await *tagLookup;
}

platform::Task<void> VeskViewModel::getCategories() { co_await loadRead("/txncategory", &categories); }

platform::Task<void> VeskViewModel::getTags() { co_await loadRead("/txntag", &tags); }

const std::vector<Category>& VeskViewModel::shownCategories() const { return shownRows(*categories); }

const std::vector<std::string>& VeskViewModel::shownTags() const { return shownRows(*tags); }

void VeskViewModel::retryFailedLookups() {
    // The flag keeps a lookup the screen never wanted from starting. A lookup that is loading or
    // loaded is not asked for again.
    if (withCategoryFilter_ && categories->failed()) getCategories().detach();
    if (withtagFilter_ && tags->failed()) getTags().detach();
}

}  // namespace vesk
