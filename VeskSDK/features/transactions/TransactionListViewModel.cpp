/*
 * Builds the transaction list's query strings from its filter state and runs its loads as
 * coroutines that go back to the main queue before they touch state. A load with `next` false
 * starts the list read and the three figure reads together, and a load with `next` true asks only
 * for the list's next page. Each read's `begin` hands out a token (a request or a load number)
 * that the matching `arrived` or `failed` call must bring back, and the reads use it to let only
 * the newest load move what is shown. Search text reaches `searchQuery` through the pipeline set
 * up in `started`, and assigning `searchQuery` or `reportedFilterState` reloads through the
 * observers that the constructor registers.
 */
#include "VeskSDK/features/transactions/TransactionListViewModel.hpp"

#include "VeskSDK/core/Money.hpp"
#include "VeskSDK/core/VeskError.hpp"
#include "VeskSDK/model/AllCategorySpend.hpp"
#include "platform/foundation/Url.hpp"
#include "platform/runtime/MainQueue.hpp"

namespace vesk {
namespace {

using platform::percentEncodeQueryValue;

// An unstructured task that keeps the view model alive until its load ends.
platform::Task<void> runTransactionData(std::shared_ptr<TransactionListViewModel> viewModel, bool next) {
    co_await viewModel->getTransactionData(next);
}

// Like runTransactionData but for the list alone, so a new search reloads the rows and leaves the
// figures as they are.
platform::Task<void> runTransactions(std::shared_ptr<TransactionListViewModel> viewModel, bool next) {
    co_await viewModel->getTransactions(next);
}

// "&<name>=<value>" for each value, in order.
std::string repeatedPiece(std::string_view name, const std::vector<std::string>& values) {
    // For example, name "category_id" with values {"1", "7"} gives "&category_id=1&category_id=7",
    // and an empty vector gives "", which leaves the query unchanged.
    std::string piece;
    for (const auto& value : values) {
        piece += "&";
        piece += name;
        piece += "=";
        piece += percentEncodeQueryValue(value);
    }
    return piece;
}

}  // namespace

TransactionListViewModel::TransactionListViewModel(VeskAuthCredentials credentials, std::optional<Period> dateFilter,
                                                   std::vector<std::string> categoryFilter,
                                                   std::optional<bool> forExpense, std::optional<bool> forIncome,
                                                   std::optional<bool> forCashflow, std::optional<std::string> brandId,
                                                   std::optional<bool> roundedUp)
    : VeskViewModel(std::move(credentials), std::move(dateFilter), true, true) {
    transactionListCategoryFilter = std::move(categoryFilter);
    this->forIncome = forIncome;
    this->forExpense = forExpense;
    this->forCashflow = forCashflow;
    // An absent brand becomes the empty string, which brandPiece and getBrandData both read as no
    // brand.
    this->brandId = brandId.value_or("");
    this->roundedUp = roundedUp;
    // Observers run on every assignment, also of an equal value; the ones above come before them.
    searchQuery.onSet([this](const std::string&, const std::string&) { searchQueryChanged(); });
    // This uses weak_from_this and not sharedSelf: before any shared_ptr owns the object, or after
    // the last owner is gone, lock yields null and the reload is skipped, where shared_from_this
    // would throw. A reload started here passes `next` false, so it loads page 1 and all the
    // figures.
    reportedFilterState.onSet([this](bool, bool) {
        if (auto self = std::static_pointer_cast<TransactionListViewModel>(weak_from_this().lock()))
            runTransactionData(std::move(self), false).detach();
    });
}

std::shared_ptr<TransactionListViewModel> TransactionListViewModel::make(
    VeskAuthCredentials credentials, std::optional<Period> dateFilter, std::vector<std::string> categoryFilter,
    std::optional<bool> forExpense, std::optional<bool> forIncome, std::optional<bool> forCashflow,
    std::optional<std::string> brandId, std::optional<bool> roundedUp) {
    // Because construction goes through makeViewModel, a shared_ptr owns the result, and
    // sharedSelf and weak_from_this depend on that.
    return makeViewModel<TransactionListViewModel>(std::move(credentials), std::move(dateFilter),
                                                   std::move(categoryFilter), forExpense, forIncome, forCashflow,
                                                   std::move(brandId), roundedUp);
}

void TransactionListViewModel::started() {
    auto self = sharedSelf();
    runTransactionData(self, false).detach();
    // The sink captures a weak pointer because its subscription is stored in `bag`, a member; a
    // strong capture would make a cycle that keeps the view model alive.
    std::weak_ptr<TransactionListViewModel> weak = self;
    // Text that is repeated in a row is dropped, and only the text still standing after 0.5 s
    // without a change gets through: typing "c", "co", "cof" quickly delivers "cof" once.
    searchInput.publisher()
        .removeDuplicates()
        .debounce(platform::Seconds(0.5))
        .sink([weak](const std::string& value) {
            if (auto viewModel = weak.lock()) viewModel->receiveSearch(value);
        })
        .store(bag);
}

// ------------------------------------------------------------------------------------------ search

void TransactionListViewModel::receiveSearch(const std::string& value) {
    // The previous query is saved before the assignment so that searchQueryChanged can tell
    // whether a search was in force. Example: the query is "cof" and the field is cleared, so
    // lastSearchQuery becomes "cof", searchQuery becomes "", and the list reloads.
    lastSearchQuery = searchQuery->empty() ? std::nullopt : std::optional<std::string>(*searchQuery);
    searchQuery = value;
}

void TransactionListViewModel::searchQueryChanged() {
    // Clearing a search that was in force reloads the full list; an empty field that stays empty does nothing.
    if (searchQuery->empty() && !lastSearchQuery) return;
    if (auto self = std::static_pointer_cast<TransactionListViewModel>(weak_from_this().lock()))
        runTransactions(std::move(self), false).detach();
}

// ------------------------------------------------------------------------------------------ query pieces

std::string TransactionListViewModel::periodPiece() const {
    // The period goes out as start_date and end_date parameters; in every path it comes right
    // after the "?", so no piece needs to start without "&".
    return getPeriodParams(getDates(), "start_date", "end_date");
}

std::string TransactionListViewModel::categoriesPiece() const {
    return repeatedPiece("category_id", transactionListCategoryFilter);
}

std::string TransactionListViewModel::tagsPiece() const { return repeatedPiece("tags", transactionListTagFilter); }

std::string TransactionListViewModel::reportedPiece() const {
    // With the state false the piece is empty and rows of every report status are asked for.
    return *reportedFilterState ? "&report_status=reported" : "";
}

std::string TransactionListViewModel::searchPiece() const {
    return searchQuery->empty() ? "" : "&search=" + percentEncodeQueryValue(*searchQuery);
}

std::string TransactionListViewModel::orderingPiece() const {
    // The value is the direction followed by the field: "-" and "amount" give "-amount" before
    // encoding. With an empty field the piece is dropped even when a direction is set.
    return sortVariable->empty() ? "" : "&ordering=" + percentEncodeQueryValue(*sortDirection + *sortVariable);
}

std::string TransactionListViewModel::incomePiece() const { return forIncome->has_value() ? "&is_income=true" : ""; }

std::string TransactionListViewModel::expensePiece() const { return forExpense->has_value() ? "&is_spend=true" : ""; }

std::string TransactionListViewModel::brandPiece() const {
    return brandId->empty() ? "" : "&brand_id=" + percentEncodeQueryValue(*brandId);
}

std::string TransactionListViewModel::roundUpPiece() const { return roundedUp ? "&rounded_amount=true" : ""; }

// ------------------------------------------------------------------------------------------ loaders

platform::Task<void> TransactionListViewModel::getTransactionData(bool next) {
    // Holding `self` keeps the view model alive across each suspension, even when the caller's
    // task is detached.
    auto self = sharedSelf();
    co_await platform::onMain();
    // All four start before any is awaited, so their requests overlap.
    platform::Task<void> list = getTransactions(next);
    platform::Task<void> category = getCategorySpend(next);
    platform::Task<void> brand = getBrandData(next);
    platform::Task<void> flow = getCashflow(next);
    co_await list;
    co_await category;
    co_await brand;
    co_await flow;
}

platform::Task<void> TransactionListViewModel::getTransactions(bool next) {
    auto self = sharedSelf();
    co_await platform::onMain();
    // The filters are built once and shared: the read's query key leaves out the page, so every
    // page of one query has the same key, and the path puts the page between the period and the
    // filters.
    const std::string filters = categoriesPiece() + tagsPiece() + reportedPiece() + searchPiece() + orderingPiece() +
                                incomePiece() + expensePiece() + brandPiece() + roundUpPiece();
    // A fresh load of the same query that fails keeps the rows on show.
    std::optional<PagedLoad::Request> request = transactions.begin(next, "/transaction?" + periodPiece() + filters);
    // No request means there is nothing to ask for; as the header states, this happens with `next`
    // true while a page is on its way or when no further page follows.
    if (!request) co_return;
    // For example, page 2 with category 7 gives "/transaction?<period>&page=2&category_id=7".
    const std::string path = "/transaction?" + periodPiece() + "&page=" + std::to_string(request->page) + filters;
    // A page always carries its rows: one without is a malformed answer, not an empty list.
    std::optional<VeskResponse<std::vector<VeskTransaction>>> response =
        co_await makeRequest<std::vector<VeskTransaction>>(path, platform::Json::object(), "GET", false,
                                                           WithoutData::malformed);
    // The request may resume off the main queue, and the read's state is only touched on the main
    // queue.
    co_await platform::onMain();
    // An answer of an older query is dropped: a newer fresh load owns the list now.
    if (!response) {
        transactions.failed(*request);
        co_return;
    }
    // `data` is dereferenced without a check because `WithoutData::malformed` makes an answer
    // without rows arrive as no response. More pages follow exactly when the answer carries a
    // `next` link.
    transactions.arrived(*request, std::move(*response->data), response->next.has_value());
}

platform::Task<void> TransactionListViewModel::getCategorySpend(bool next) {
    auto self = sharedSelf();
    co_await platform::onMain();
    // The figures cover the whole period and not one page, so a next-page load leaves them alone.
    if (next) co_return;
    auto& main = platform::MainQueue::shared();
    const std::string path = "/category/spend?" + periodPiece() + tagsPiece() + incomePiece() + expensePiece() +
                             categoriesPiece() + reportedPiece();
    // The load is begun before the scope check, so a load that finds the figure out of scope still
    // supersedes an older load that is still on its way.
    const std::uint64_t load = categorySpend.begin(path);
    // The spend is asked for only when exactly one category is selected; with zero or several
    // categories the figure is loaded as none.
    if (transactionListCategoryFilter->size() != 1) {
        categorySpend.arrived(load, std::nullopt);
        co_return;
    }
    // The category asked for, as it is now: the filter may change while the answer is on its way.
    const std::string categoryID = transactionListCategoryFilter->front();
    std::optional<VeskResponse<AllCategorySpend>> response =
        co_await makeRequest<AllCategorySpend>(path, platform::Json::object(), "GET", false);
    // The result is posted to the main queue and not awaited there, and the closure carries
    // everything it needs: the owner, the load token, the category asked for and the answer.
    main.post([self, load, categoryID, response = std::move(response)] {
        if (!response) {
            self->categorySpend.failed(load);
            return;
        }
        const auto& data = response->data;
        // The first spend entry is taken as the selected category's figure.
        if (data && data->spend && !data->spend->empty()) {
            self->categorySpend.arrived(load, data->spend->front());
            return;
        }
        // The category stays on show with nothing spent in it: the one asked for, never the one shown before.
        std::optional<CategorySpend> nothingSpent;
        if (const auto shown = shownRecord(*self->categorySpend); shown && shown->categoryID == categoryID) {
            nothingSpent = shown->with({.count = 0, .amount = 0.0});
        } else {
            // When no shown category matches, nothingSpent stays empty and the figure is loaded as
            // none; when several match, the last one wins.
            for (const Category& category : self->shownCategories())
                if (category.categID == categoryID)
                    nothingSpent = CategorySpend{.categoryID = categoryID, .categoryDesc = category.name, .category = category};
        }
        self->categorySpend.arrived(load, std::move(nothingSpent));
    });
}

platform::Task<void> TransactionListViewModel::getCashflow(bool next) {
    auto self = sharedSelf();
    co_await platform::onMain();
    if (next) co_return;
    // Cash flow is loaded only when forCashflow is exactly true; nullopt and false both make the
    // figure none.
    if (*forCashflow != std::optional<bool>(true)) {
        // A load is still begun here, so an older cash-flow load that is on its way can no longer
        // move the figure.
        cashflow.arrived(cashflow.begin(), std::nullopt);
        co_return;
    }
    co_await loadRead("/cashflow?" + periodPiece() + tagsPiece() + categoriesPiece() + reportedPiece(), &cashflow);
}

platform::Task<void> TransactionListViewModel::getBrandData(bool next) {
    auto self = sharedSelf();
    co_await platform::onMain();
    if (next) co_return;
    const std::string path = "/brand/spend?" + periodPiece() + tagsPiece() + brandPiece() + categoriesPiece() +
                             reportedPiece();
    // As with the category spend, the load is begun before the scope check so that an out-of-scope
    // load still supersedes older ones.
    const std::uint64_t load = brandSpend.begin(path);
    if (brandId->empty()) {
        brandSpend.arrived(load, std::nullopt);
        co_return;
    }
    std::optional<VeskResponse<std::vector<BrandSpend>>> response =
        co_await makeRequest<std::vector<BrandSpend>>(path, platform::Json::object(), "GET", false);
    std::optional<BrandSpend> figure;
    // The figure sums every entry. For example, counts 3 and 2 with amounts 10.5 and 4.25 give
    // count 5 and amount 14.75, and every other field comes from the first entry. An answer with
    // an empty list leaves the figure as none.
    if (response && response->data && !response->data->empty()) {
        const std::vector<BrandSpend>& entries = *response->data;
        std::int64_t count = 0;
        Money amount;
        for (const auto& entry : entries) {
            count += entry.transactionCount;
            amount += Money::of(entry.amount);
        }
        figure = entries.front().with({.amount = amount.value(), .transactionCount = count});
    }
    // `answered` separates a missing answer, which fails the load, from an answer with no entries,
    // which arrives as none.
    platform::MainQueue::shared().post([self, load, answered = response.has_value(), figure = std::move(figure)] {
        if (answered)
            self->brandSpend.arrived(load, figure);
        else
            self->brandSpend.failed(load);
    });
}

}  // namespace vesk
