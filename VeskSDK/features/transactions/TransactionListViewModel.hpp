#pragma once
// The state and back-end traffic of the transaction list: the customer's transactions page by
// page for a period, narrowed by categories, tags, reported rows, a search text, an ordering,
// the income or expense side, a brand and round-ups; beside them the spend of the one selected
// category, the period's cash flow and the spend at the selected brand.
//
// Created with TransactionListViewModel::make, which starts the first load (page 1 and the
// figures in scope) and the search pipeline. The loaders run on the main thread; the list is a paged read and each
// figure a read of its own, so only the newest load of each moves what is shown.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VeskSDK/viewmodel/PagedRead.hpp"
#include "VeskSDK/viewmodel/Read.hpp"
#include "VeskSDK/viewmodel/VeskViewModel.hpp"
#include "VeskSDK/model/BrandSpend.hpp"
#include "VeskSDK/model/Cashflow.hpp"
#include "VeskSDK/model/CategorySpend.hpp"
#include "VeskSDK/model/VeskTransaction.hpp"
#include "platform/foundation/Uuid.hpp"
#include "platform/reactive/AnyCancellable.hpp"

namespace vesk {

class TransactionListViewModel : public VeskViewModel {
public:
    TransactionListViewModel(VeskAuthCredentials credentials, std::optional<Period> dateFilter,
                             std::vector<std::string> categoryFilter, std::optional<bool> forExpense,
                             std::optional<bool> forIncome, std::optional<bool> forCashflow,
                             std::optional<std::string> brandId, std::optional<bool> roundedUp);

    static std::shared_ptr<TransactionListViewModel> make(
        VeskAuthCredentials credentials, std::optional<Period> dateFilter = std::nullopt,
        std::vector<std::string> categoryFilter = {}, std::optional<bool> forExpense = std::nullopt,
        std::optional<bool> forIncome = std::nullopt, std::optional<bool> forCashflow = std::nullopt,
        std::optional<std::string> brandId = std::nullopt, std::optional<bool> roundedUp = std::nullopt);

    // Not published (main thread)
    platform::CancellableSet bag;
    std::optional<bool> roundedUp;
    std::optional<std::string> lastSearchQuery;

    // The list and its scope; the screen writes the filters, the sort fields, `searchInput`,
    // `reportedFilterState` and single rows of `transactions`. A page answered without its rows failed (the host
    // hears of it once); a failed first page keeps the rows of the same query on show.
    PagedRead<VeskTransaction> transactions{this};
    platform::Published<std::vector<std::string>> transactionListCategoryFilter{this, {}};
    platform::Published<std::vector<std::string>> transactionListTagFilter{this, {}};
    platform::Published<std::string> brandId{this, ""};
    // Written at every keystroke; only the search field shows it, so a keystroke re-evaluates the field alone and not
    // the screen with its rows.
    platform::Published<std::string> searchInput{this, "", platform::Announce::toReaders};
    // Every assignment, also of an equal text, may reload the list (see the search pipeline).
    platform::Published<std::string> searchQuery{this, ""};
    platform::Published<std::string> sortVariable{this, ""};
    platform::Published<std::string> sortDirection{this, ""};  // "" or "-"
    platform::Published<std::optional<bool>> forExpense{this, std::nullopt};
    platform::Published<std::optional<bool>> forIncome{this, std::nullopt};
    platform::Published<std::optional<bool>> forCashflow{this, std::nullopt};

    // The figures beside the list, each a read of its own whose newest load alone moves it. A figure out of scope
    // (not one category, no cash-flow side, no brand) is loaded as none.
    ReadLoad<std::optional<CategorySpend>> categorySpend{this};
    ReadLoad<std::optional<Cashflow>> cashflow{this};
    ReadLoad<std::optional<BrandSpend>> brandSpend{this};
    // Every assignment, also of an equal value, reloads the list and the figures.
    platform::Published<bool> reportedFilterState{this, false};

    // Loads (main thread; they never fail towards the caller)
    // Page 1 and every figure in scope with `next` false; with `next` true the page after the last one that
    // arrived while more follow (a failed page is asked for again), and nothing while a page is on its way.
    platform::Task<void> getTransactionData(bool next);
    platform::Task<void> getTransactions(bool next);
    platform::Task<void> getCategorySpend(bool next);
    platform::Task<void> getCashflow(bool next);
    platform::Task<void> getBrandData(bool next);

protected:
    void started() override;

private:
    std::shared_ptr<TransactionListViewModel> sharedSelf() {
        return std::static_pointer_cast<TransactionListViewModel>(shared_from_this());
    }
    // Query pieces, every outside value percent-encoded
    std::string periodPiece() const;
    std::string categoriesPiece() const;
    std::string tagsPiece() const;
    std::string reportedPiece() const;
    std::string searchPiece() const;
    std::string orderingPiece() const;
    std::string incomePiece() const;
    std::string expensePiece() const;
    std::string brandPiece() const;
    std::string roundUpPiece() const;

    void receiveSearch(const std::string& value);
    void searchQueryChanged();

    // The list's paging: a fresh load starts a new query whose answers void the older ones; a failed page is asked
    // for again.
};

// One row of the list staged for a preview sheet; every record made has its own identity.
struct TransactionPreviewMeta {
    platform::Uuid id = platform::Uuid::random();
    std::int64_t index = 0;
    VeskTransaction transaction{};
    // The sheet's showing among those of its list (see SheetShowings): its late changes are judged by when it went.
    std::uint64_t showing = 0;
};

}  // namespace vesk
