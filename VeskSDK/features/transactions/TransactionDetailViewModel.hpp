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
//
// The writes are the customer's, not this view model's: each is the entry of the customer's record of writes
// (WriteRecord) kept under the transaction shown, taken once the read has shown which transaction that is. Every
// showing of that transaction's detail (a preview sheet shown again, a second one beside it, the host's own) shares
// them: it sees a write on its way, sends nothing meanwhile, and reads first after an unknown outcome.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VeskSDK/viewmodel/VeskViewModel.hpp"
#include "VeskSDK/model/TransactionUpdate.hpp"
#include "VeskSDK/model/VeskTransaction.hpp"
#include "VeskSDK/viewmodel/OwnedWrite.hpp"
#include "VeskSDK/viewmodel/WriteTap.hpp"
#include "VeskSDK/viewmodel/WriteRecord.hpp"

namespace vesk {

// The writes of the transaction detail, by the control that sends each: Save (the note and tags), the report sheet's
// Report (a wrong logo or brand), the category sheet's Submit, the custom category's Submit, and "Yes, cancel".
enum class TransactionWrite { feedback, report, category, customCategory, cancellation };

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

    // The write of `kind` kept for the transaction shown; none before a transaction was shown. Main thread.
    const std::shared_ptr<OwnedWrite>& write(TransactionWrite kind) const { return writes_[std::size_t(kind)]; }
    // One write of the transaction at a time (each sets fields of the one record): a write of any kind on its way
    // holds them all.
    bool writeOnItsWay() const;
    // What the write of `kind` sends with the customer's present input (`staged`: the report's choice, "logo" or
    // "brand"); none when it would send nothing (no transaction shown, a blank name, no choice).
    std::optional<TransactionUpdate> updateFor(TransactionWrite kind, const std::optional<std::string>& staged) const;

    // Whether the note differs from its baseline, spaces and tabs at either end aside.
    bool noteHasUpdates() const;

    // Operations. A write while no transaction is loaded sends nothing and reports no success.
    platform::Task<void> getTransaction();
    // Each write is done when the back end returned the transaction it wrote (or, its answer lost or unreadable,
    // when the transaction read again shows this write: the fields the customer set), refused otherwise (also when
    // nothing could be sent), and unconfirmed when the read failed too; then it carries the read that settles it
    // later. A transaction read again that shows the write is shown.
    // The write of `kind` sending `update` (as updateFor made it); a save takes what came back as the note and tags
    // saved. The operations after it send the customer's present input.
    platform::Task<Written<VeskTransaction>> send(TransactionWrite kind, TransactionUpdate update);
    // The note and tags.
    platform::Task<Written<VeskTransaction>> provideTransactionFeedback();
    // The reports.
    platform::Task<Written<VeskTransaction>> updateLogo();
    platform::Task<Written<VeskTransaction>> updateBrand();
    platform::Task<Written<VeskTransaction>> updateCategory();
    platform::Task<Written<VeskTransaction>> setCustomCategory();
    platform::Task<Written<VeskTransaction>> cancelReport();
    // Reads the transaction again to show a write another showing or an earlier tap made: the record read is shown
    // and its note and tags taken as the ones saved. With `inputFollows`, a note and tags the customer has not
    // changed follow it; anything else the customer entered stays. A failed read changes nothing (reported to the
    // host's error logger, not told as a failed load).
    platform::Task<void> readAgain(bool inputFollows);

protected:
    void started() override;

private:
    std::shared_ptr<TransactionDetailViewModel> sharedSelf() {
        return std::static_pointer_cast<TransactionDetailViewModel>(shared_from_this());
    }
    std::optional<std::int64_t> loadedId() const;
    // The write of `kind` with the input as it is now (`staged`: the report's choice), on the customer's road of
    // writes (`takeTap`) as a control's tap takes it, told by nobody; refused when it sends nothing (no transaction,
    // nothing to send, a write on its way). An earlier write found made: done, with the transaction read again to
    // show it.
    platform::Task<Written<VeskTransaction>> sendNow(TransactionWrite kind, std::optional<std::string> staged);
    // Takes the writes kept in the customer's record for transaction `id` (main thread), once: the transaction a
    // detail shows does not change.
    void keepWritesOf(std::int64_t id);
    // The key transaction `id`'s write of `kind` is kept under in the customer's record.
    static std::string writeKey(std::int64_t id, TransactionWrite kind);

    std::array<std::shared_ptr<OwnedWrite>, 5> writes_{};
    std::array<platform::AnyCancellable, 5> relays_{};
};

}  // namespace vesk
