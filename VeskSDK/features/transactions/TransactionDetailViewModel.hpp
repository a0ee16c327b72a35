#pragma once
// The state and back-end traffic of the transaction detail screen: one read of the transaction
// by the identifier the screen received, the note and tags being edited, and six writes of the
// same shape (save note and tags; report a wrong logo, brand or category; suggest a category;
// cancel a report). Each write is a PUT of "/transaction/<number>/" whose answer, the updated
// transaction, replaces the one on show.
//
// Created with TransactionDetailViewModel::make, which starts the read and the category lookup.
// An operation reads the fields it sends when it is called (call it on the main thread), sends
// in the background, and stores a write's answer on the main thread before it returns.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VeskSDK/viewmodel/VeskViewModel.hpp"
#include "VeskSDK/model/TransactionUpdate.hpp"
#include "VeskSDK/model/VeskTransaction.hpp"

namespace vesk {

class TransactionDetailViewModel : public VeskViewModel {
public:
    TransactionDetailViewModel(std::string id, VeskAuthCredentials credentials);

    static std::shared_ptr<TransactionDetailViewModel> make(std::string id, VeskAuthCredentials credentials);

    // The identifier as the screen received it; only the read puts it into its path.
    const std::string id;

    // Main thread. The read of the transaction: an answer without one keeps what was shown, a failed read too (the
    // screen keeps its loading look rather than saying there is none). A successful write puts what came back in.
    // `loading` (inherited) belongs to the writes.
    ReadLoad<std::optional<VeskTransaction>> transaction{this};
    // The transaction shown, if any.
    std::optional<VeskTransaction> shownTransaction() const { return shownRecord(*transaction); }
    platform::Published<std::string> notes{this, ""};
    platform::Published<std::vector<std::string>> userTags{this, {}};
    platform::Published<std::optional<std::string>> selectedCategoryId{this, std::nullopt};
    platform::Published<std::string> brandQuery{this, ""};
    platform::Published<std::string> customCategoryName{this, ""};
    // The custom category's name holds more than blanks (platform::CharacterSet::blanks): only then is it sent,
    // without the blanks at its ends.
    bool customCategoryNamed() const;
    // The brand report's field names a brand, blanks at its ends aside, other than the transaction's own: only then
    // is the report sent.
    bool brandSuggested() const;

    // The note and tags as last read or saved (main thread)
    std::string initialNotes;
    std::vector<std::string> initialUserTags;

    // A write flow of the screen runs (main thread, raised on the tap itself): taps on Save, Report, Submit and the
    // cancellation are refused until it ends.
    platform::Published<bool> writeInFlight{this, false};

    // Whether the note differs from its baseline, spaces and tabs at either end aside.
    bool noteHasUpdates() const;

    // Operations. A write while no transaction is loaded sends nothing and reports no success.
    platform::Task<void> getTransaction();
    // Each write is done when the back end returned the transaction it wrote (or, its answer lost, when the
    // transaction read again holds what was sent), refused otherwise (also when nothing could be sent), and
    // unconfirmed when the answer was lost and the read failed too.
    // The note and tags.
    platform::Task<WriteOutcome> provideTransactionFeedback();
    // The reports.
    platform::Task<WriteOutcome> updateLogo();
    platform::Task<WriteOutcome> updateBrand();
    platform::Task<WriteOutcome> updateCategory();
    platform::Task<WriteOutcome> setCustomCategory();
    platform::Task<WriteOutcome> cancelReport();

protected:
    void started() override;

private:
    std::shared_ptr<TransactionDetailViewModel> sharedSelf() {
        return std::static_pointer_cast<TransactionDetailViewModel>(shared_from_this());
    }
    // Sends the update and stores the returned record. After a lost answer the transaction read again decides: it
    // holds what was sent, or, for the cancellation of a report (`closesReport`), its report is no longer open.
    platform::Task<Written<VeskTransaction>> send(TransactionUpdate update, bool closesReport = false);
    std::optional<std::int64_t> loadedId() const;
};

}  // namespace vesk
