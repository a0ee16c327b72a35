#pragma once
// The transaction detail screen: one transaction with its amount, category and date in the standard or the
// centered layout, the review chip, the raw description, the note and the tags with their save button, and the
// report flows (wrong brand name, logo or category, a category of the customer's own) with their sheets, the
// cancel-report confirmation, the feedback popup and the result toasts.
//
// Presenting it from another screen (the transaction list's preview sheet does this):
//
//   TransactionDetailViewImpl(std::to_string(transaction.id), /*withNotes*/ true, /*isEmbedded*/ true,
//                             onDismiss /* closes the sheet */, onUpdate /* takes the edited VeskTransaction */,
//                             config, credentials)
//
// `onUpdate` receives the transaction as the screen's view model holds it after a save, a report that the back
// end accepted and a cancelled report, and after such a write made by another showing of the transaction (its
// sender gone), which the screen reads again to show. Hosts get the screen from
// VeskSDKManager::TransactionDetailComponent.
//
// The screen's writes are the customer's (see TransactionDetailViewModel): every showing of the transaction shares
// them, reads the transaction again once one of them is done from another showing, and an outcome is told where the
// customer is (see `showingOf`).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "VeskSDK/features/transactions/TransactionDetailViewModel.hpp"
#include "VeskSDK/model/Category.hpp"
#include "VeskSDK/model/VeskTransaction.hpp"
#include "VeskSDK/ui/foundation/PageMeta.hpp"
#include "VeskSDK/ui/foundation/StateObject.hpp"
#include "VeskSDK/ui/foundation/VeskView.hpp"
#include "VeskSDK/viewmodel/WriteShowing.hpp"
#include "VeskSDK/viewmodel/WriteTap.hpp"
#include "platform/ui/Binding.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct TransactionDetailViewImpl : platform::View<TransactionDetailViewImpl>, VeskView<TransactionDetailViewImpl> {
    TransactionDetailViewImpl(std::string id, bool withNotes, bool isEmbedded, std::function<void()> onDismiss,
                              std::function<void(VeskTransaction)> onUpdate, std::shared_ptr<Config> config,
                              VeskAuthCredentials credentials);

    std::string viewId = "transaction_detail";
    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    StateObject<TransactionDetailViewModel> viewModel;
    platform::State<bool> loadFailed{false};  // the warning toast of a failed load
    VeskAuthCredentials credentials;
    std::shared_ptr<Config> config;
    std::string id;
    bool withNotes;
    bool isEmbedded;
    std::function<void()> onDismiss;
    std::function<void(VeskTransaction)> onUpdate;

    // Screen state
    platform::State<std::string> categoryQuery{""};
    platform::State<bool> reportSheetIsVisible{false};
    platform::State<bool> categorySheetIsVisible{false};
    platform::State<bool> customCategorySheetIsVisibile{false};
    platform::State<bool> cancelConfirmationIsVisible{false};
    platform::State<bool> saveSuccessful{false};
    platform::State<bool> cancelReportSuccessful{false};
    platform::State<bool> feedbackSuccessModalIsVisible{false};
    // A report the back end did not take: shown as an error toast instead of the feedback popup.
    platform::State<bool> reportFailed{false};
    // A write whose outcome could not be confirmed.
    platform::State<bool> writeUnconfirmed{false};
    // An earlier write found done with what it sent, not with the customer's present input: its toast and message.
    platform::State<bool> earlierWriteDone{false};
    platform::State<std::string> earlierWriteMessage{""};
    platform::State<std::optional<std::string>> stagedField{std::nullopt};  // "brand" or "logo"

    // Derived, on every read
    // The read answered without a transaction.
    bool noData() const;
    // What the screen draws: the transaction shown, or a sample one while nothing was read.
    std::optional<VeskTransaction> drawnTransaction() const;
    // Reading or writing, or the read failed and no transaction is held.
    bool loadingLook() const;
    // Neither the note (ends' spaces aside) nor the tags (order aside) differ from what was last read or saved.
    bool fieldsArePristine() const;
    // "MMM d, yyyy" (with " | h:mm a" for a timestamp when "show-time" is on); none without a transaction.
    std::optional<std::string> dateTimePiece() const;
    // The cancel-report action replaces the report action: the report is open and cancelling is allowed.
    bool showsCancelReport() const;
    // Report is offered once an option is staged, and for the brand only with a name typed.
    bool reportIsEnabled() const;
    // Submit is offered for a category other than the transaction's own.
    bool categorySubmitIsEnabled() const;
    // The categories the category sheet lists: those matching `categoryQuery`, the transaction's own first, then
    // by number.
    std::vector<Category> categoryOptions() const;

    // Hands the view model's transaction to `onUpdate`, when both exist.
    void syncUpdates() const;

    // The showings that send the writes: the screen's own for Save and "Yes, cancel" (its confirmation closes as it
    // sends), each report sheet's for its report. A late answer closes only the showing that sent it, and is told
    // there while it is up; once it has gone, by the detail showing the transaction now, else by the host's notifier.
    // Each goes however the screen goes (a sheet dragged away, the host dropping its window).
    WriteShowing screenShowing;
    WriteShowing reportShowing;
    WriteShowing categoryShowing;
    WriteShowing customCategoryShowing;
    // The showing that sends the write of `kind`.
    const WriteShowing& showingOf(TransactionWrite kind) const;
    // `ended` was sent from one of this screen's showings, which shows what its own write did.
    bool sentHere(const WriteEnded& ended) const;
    // The sheet whose flag is `shown` came or went: its showing opens or closes.
    void sheetMoved(TransactionWrite kind, bool shown) const;
    // A control that sends the write of `kind` was tapped. Nothing is sent while a write is on its way; after an
    // outcome nobody could decide, the transaction is read again first and the write sent unless it shows done.
    void sendTapped(TransactionWrite kind) const;
    // Whether the control that sends the write of `kind` takes a tap: none while a write is on its way; after an
    // outcome nobody could decide, it takes one to read again; else when `ready`.
    bool sends(TransactionWrite kind, bool ready) const;
    // What the write of `kind` sends with the customer's present input.
    std::optional<TransactionUpdate> presentUpdate(TransactionWrite kind) const;
    // The customer's write of `kind` with their present input, on the road of every write.
    WriteTap<VeskTransaction> writing(TransactionWrite kind) const;
    // An earlier write of `kind` nobody could decide was found made by the tap's read: the transaction is read again,
    // and, when the customer's input differs from what it sent (`asSent` false), that is told, the input staying. It
    // waits on the read: it runs on a copy of the screen of its own.
    static platform::Task<void> foundMade(TransactionDetailViewImpl screen, TransactionWrite kind, bool asSent);
    // How the write of `kind` this screen sent is told here, while the showing that sent it is up (else by the detail
    // showing the transaction now, else by the host's notifier): a done one closes that showing's sheets. Done while
    // the customer's input differs from what it sent (`asInput` false: a write sent before, found done), the input
    // stays (`tellDoneAsSent`).
    void toldHere(TransactionWrite kind, WriteOutcome outcome, bool asInput) const;
    // Tells what the write of `kind` did on this screen (or through the host's notifiers where it installed them).
    void tell(TransactionWrite kind, WriteOutcome outcome) const;
    // What the write of `kind` tells this screen: an outcome to tell (sent from a showing that has gone), or a write
    // done from another showing, which it shows by reading the transaction again.
    void heard(TransactionWrite kind, const WriteEnded& ended) const;
    // An earlier write of `kind` was found done with what it sent, which is not the customer's present input: that
    // is told here, and the present input stays, unsent.
    void tellDoneAsSent(TransactionWrite kind) const;

    // Pieces
    platform::AnyView body() const;
    platform::AnyView buildBody() const;
    // `content` under the outcome toasts.
    platform::AnyView withToasts(platform::AnyView content) const;
    // What listens over the transaction's writes: the outcomes this screen is to tell, and the writes done elsewhere.
    platform::AnyView writeListeners() const;
    platform::AnyView buildDefaultDetailSection() const;
    platform::AnyView buildCenteredDetailSection() const;
    std::optional<platform::AnyView> buildReportChip() const;
    std::optional<platform::AnyView> buildCloseIcon() const;
    platform::AnyView buildDetailBottom() const;
    platform::AnyView buildCancelReportModalContent() const;
    platform::AnyView buildReportTile(std::string title, platform::AnyView content, bool isActive,
                                      std::function<void()> onTap) const;
    platform::AnyView buildCardReportTile(std::string title, platform::AnyView content, bool isActive,
                                          std::function<void()> onTap) const;
    platform::AnyView buildPlainReportTile(std::string title, platform::AnyView content, bool isActive,
                                           std::function<void()> onTap) const;
    platform::AnyView buildReportOptions() const;
    platform::AnyView buildCustomCategorySheet() const;
    platform::AnyView buildCategorySheet() const;
    platform::AnyView optionList(std::vector<Category> options, platform::Binding<std::optional<std::string>> controlValue,
                                 std::function<void(std::string)> onTap) const;
    platform::AnyView categoryPickerTile(const Category& option, std::function<void(std::string)> onTap,
                                         bool isActive) const;
    platform::AnyView buildCategoryPickerCardTileContent(const Category& option, std::function<void(std::string)> onTap,
                                                         bool isActive) const;
    platform::AnyView buildCategoryPickerTileContent(const Category& option, std::function<void(std::string)> onTap,
                                                     bool isActive) const;

private:
    PageMeta pageMeta() const { return PageMeta{viewId, credentials}; }
    // The "transaction-detail" structure; none when the host's configuration dropped the section.
    const Config::ComponentSpecific::TransactionDetailStructure* structure() const;
    // A success message through the host's notifier, else in `toastFlag`'s toast shortly after.
    void announceSuccess(const std::string& key, const platform::State<bool>& toastFlag) const;
    // A write that was not done: the host's error notifier, else the error toast (refused or unconfirmed).
    void announceFailure(WriteOutcome outcome) const;
    // The sheets that send the report of `kind`, which close once it is done.
    std::vector<platform::State<bool>> reportSheets(TransactionWrite kind) const;
    platform::AnyView actionRow() const;
    platform::AnyView suggestedCategoryLine(platform::Color valueColor) const;
    platform::AnyView categoryIcon(const Category& category) const;
    // The report sheets' text fields: single line, no icon, trailing text, error or handlers.
    platform::AnyView singleLineField(std::optional<std::string> label, std::string placeholder,
                                      platform::Binding<std::string> text, std::string viewLabel) const;
};

}  // namespace vesk
