#include "VeskSDK/features/transactions/TransactionDetailViewImpl.hpp"

#include <chrono>
#include <utility>

#include "VeskSDK/core/AnnounceOutcome.hpp"
#include "VeskSDK/core/ColorUtilities.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/core/Money.hpp"
#include "VeskSDK/core/VeskDelegates.hpp"
#include "VeskSDK/features/transactions/TransactionDateText.hpp"
#include "VeskSDK/ui/controls/VeskActionButton.hpp"
#include "VeskSDK/ui/controls/VeskButton.hpp"
#include "VeskSDK/ui/foundation/AlertToast.hpp"
#include "VeskSDK/ui/foundation/AlertToastModifier.hpp"
#include "VeskSDK/ui/foundation/CenteredPopup.hpp"
#include "VeskSDK/ui/foundation/FailedLoadNotice.hpp"
#include "VeskSDK/ui/foundation/Keyboard.hpp"
#include "VeskSDK/ui/foundation/MockData.hpp"
#include "VeskSDK/ui/foundation/OverlayPopup.hpp"
#include "VeskSDK/ui/foundation/Shimmer.hpp"
#include "VeskSDK/ui/foundation/VeskTapLogger.hpp"
#include "platform/runtime/MainQueue.hpp"
#include "platform/ui/Group.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Shapes.hpp"
#include "platform/ui/Spacer.hpp"
#include "platform/ui/Stack.hpp"
#include "platform/ui/Text.hpp"

namespace vesk {
namespace {

using platform::AnyView;
using platform::Edges;

// A write another showing sent, done: the transaction is read again to show it (the customer's own changes stay).
platform::Task<void> runReadAgain(TransactionDetailViewImpl screen) {
    const std::shared_ptr<TransactionDetailViewModel> model = screen.viewModel.wrappedValue();
    co_await model->readAgain(true);
    co_await platform::onMain();
    screen.syncUpdates();
}

// The words of a done write of `kind`.
const char* doneKey(TransactionWrite kind) {
    switch (kind) {
        case TransactionWrite::feedback: return "vesk_sdk_str_transaction_save_successful";
        case TransactionWrite::cancellation: return "vesk_sdk_str_cancel_report_successful";
        case TransactionWrite::report:
        case TransactionWrite::category:
        case TransactionWrite::customCategory: break;
    }
    return "vesk_sdk_str_feedback_submitted_successfully";
}

// The words of an earlier write of `kind` found done, while the customer's input differs from what it sent. A
// cancellation sends the same whatever the customer entered: only a save and the reports come here.
const char* earlierDoneKey(TransactionWrite kind) {
    return kind == TransactionWrite::feedback ? "vesk_sdk_str_transaction_earlier_changes_saved"
                                              : "vesk_sdk_str_earlier_report_submitted";
}

// The words of a write of `kind` for the host's notifier, when no screen is there to tell it: done as the customer's
// present input, or (`asInput` false) as an earlier write that sent something else.
WriteAnnouncement writeWords(TransactionWrite kind, bool asInput) {
    return {.doneMessage = tr(asInput ? doneKey(kind) : earlierDoneKey(kind)),
            .refusedMessage = tr("vesk_sdk_str_network_request_failed")};
}

platform::Task<void> runReadTransaction(std::shared_ptr<TransactionDetailViewModel> model) {
    co_await model->getTransaction();
}

}  // namespace

TransactionDetailViewImpl::TransactionDetailViewImpl(std::string id, bool withNotes, bool isEmbedded,
                                                     std::function<void()> onDismiss,
                                                     std::function<void(VeskTransaction)> onUpdate,
                                                     std::shared_ptr<Config> config, VeskAuthCredentials credentials)
    : viewModel([id, credentials] { return TransactionDetailViewModel::make(id, credentials); }),
      credentials(std::move(credentials)),
      config(std::move(config)),
      id(std::move(id)),
      withNotes(withNotes),
      isEmbedded(isEmbedded),
      onDismiss(std::move(onDismiss)),
      onUpdate(std::move(onUpdate)) {}

// ------------------------------------------------------------------------------------------ derived

const Config::ComponentSpecific::TransactionDetailStructure* TransactionDetailViewImpl::structure() const {
    const auto& section = config->componentSpecific->transactionDetail;
    return section ? section->structure.get() : nullptr;
}

bool TransactionDetailViewImpl::noData() const {
    return viewModel->transaction->loaded() && !viewModel->shownTransaction();
}

std::optional<VeskTransaction> TransactionDetailViewImpl::drawnTransaction() const {
    if (!viewModel->transaction->placeholder()) return viewModel->shownTransaction();
    // The loading look's figures are a sample's, never an empty record's zeros; it offers the plain report action.
    VeskTransaction sample = MockData::transaction();
    sample.review.reset();
    return sample;
}

bool TransactionDetailViewImpl::loadingLook() const {
    // A write leaves the screen live: its sheets can be closed and opened again while it is on its way, and its
    // controls show it so (see sends).
    return viewModel->transaction->inLoadingLook();
}

bool TransactionDetailViewImpl::fieldsArePristine() const {
    const auto& model = *viewModel;
    if (model.noteHasUpdates()) return false;
    return containsSameElements(model.initialUserTags, *model.userTags);
}

std::optional<std::string> TransactionDetailViewImpl::dateTimePiece() const {
    const std::optional<VeskTransaction> transaction = drawnTransaction();
    if (!transaction) return std::nullopt;
    const bool showTime = structure() && structure()->showTime;
    return transactionDateText(transaction->transactionDate, showTime);
}

bool TransactionDetailViewImpl::showsCancelReport() const {
    const std::optional<VeskTransaction> transaction = drawnTransaction();
    std::optional<Status> status;
    if (transaction && transaction->review) status = transaction->review->status;
    const bool statusTest = !transaction || isOpenReport(status);
    return statusTest && structure() && structure()->allowCancelReport;
}

void TransactionDetailViewImpl::syncUpdates() const {
    const std::optional<VeskTransaction> transaction = viewModel->shownTransaction();
    if (onUpdate && transaction) onUpdate(*transaction);
}

// ------------------------------------------------------------------------------------------ flows

void TransactionDetailViewImpl::announceSuccess(const std::string& key, const platform::State<bool>& toastFlag) const {
    announceOutcome(true, tr(key), [toastFlag] { toastFlag.set(true); }, 0.25);
}

void TransactionDetailViewImpl::announceFailure(WriteOutcome outcome) const {
    const platform::State<bool> refused = reportFailed;
    const platform::State<bool> unconfirmed = writeUnconfirmed;
    announceWrite(outcome, {.refusedMessage = tr("vesk_sdk_str_network_request_failed"),
                            .showRefused = [refused] { refused.set(true); },
                            .showUnconfirmed = [unconfirmed] { unconfirmed.set(true); }});
}

const WriteShowing& TransactionDetailViewImpl::showingOf(TransactionWrite kind) const {
    switch (kind) {
        case TransactionWrite::report: return reportShowing;
        case TransactionWrite::category: return categoryShowing;
        case TransactionWrite::customCategory: return customCategoryShowing;
        case TransactionWrite::feedback:
        case TransactionWrite::cancellation: break;
    }
    return screenShowing;
}

bool TransactionDetailViewImpl::sentHere(const WriteEnded& ended) const {
    return screenShowing.sent(ended) || reportShowing.sent(ended) || categoryShowing.sent(ended) ||
           customCategoryShowing.sent(ended);
}

void TransactionDetailViewImpl::sheetMoved(TransactionWrite kind, bool shown) const {
    if (shown) {
        showingOf(kind).open();
    } else {
        showingOf(kind).close();
    }
}

bool TransactionDetailViewImpl::sends(TransactionWrite kind, bool ready) const {
    const std::shared_ptr<OwnedWrite>& write = viewModel->write(kind);
    if (!write || viewModel->writeOnItsWay()) return false;
    return write->unsettled() || ready;
}

std::optional<TransactionUpdate> TransactionDetailViewImpl::presentUpdate(TransactionWrite kind) const {
    return viewModel->updateFor(kind, stagedField.get());
}

void TransactionDetailViewImpl::sendTapped(TransactionWrite kind) const {
    auto model = viewModel.wrappedValue();
    // Checked on the tap itself, before any queue runs: a second tap must not send the write again.
    if (!model->write(kind) || model->writeOnItsWay()) return;
    // "Yes, cancel" closes its confirmation as it sends.
    if (kind == TransactionWrite::cancellation) cancelConfirmationIsVisible.set(false);
    // After an outcome nobody could decide, the transaction is read first (`writing`).
    takeTap(writing(kind)).detach();
}

WriteTap<VeskTransaction> TransactionDetailViewImpl::writing(TransactionWrite kind) const {
    const TransactionDetailViewImpl screen = *this;
    auto model = viewModel.wrappedValue();
    const std::optional<TransactionUpdate> update = presentUpdate(kind);
    return WriteTap<VeskTransaction>{
        .write = model->write(kind),
        .from = showingOf(kind).mark(),
        .sent = update ? std::optional(update->map()) : std::nullopt,
        .send = [model, kind, update](SentOver) { return model->send(kind, *update); },
        .words =
            {
                .here = [screen, kind](const Written<VeskTransaction>& told) { screen.toldHere(kind, told.outcome, true); },
                .host = writeWords(kind, true),
                // The caller hears of the transaction after every save, refused ones too; of a report or a
                // cancellation once done (its row shows the report state: it must not keep the one before).
                .answered =
                    [screen, kind](const Written<VeskTransaction>& answer) {
                        if (kind == TransactionWrite::feedback || answer.done()) screen.syncUpdates();
                    },
                .foundMade = [screen, kind](bool asSent) { return foundMade(screen, kind, asSent); },
            },
    };
}

platform::Task<void> TransactionDetailViewImpl::foundMade(TransactionDetailViewImpl screen, TransactionWrite kind,
                                                     bool asSent) {
    const std::shared_ptr<TransactionDetailViewModel> model = screen.viewModel.wrappedValue();
    co_await model->readAgain(false);
    co_await platform::onMain();
    screen.syncUpdates();
    if (asSent) co_return;
    model->write(kind)->tell(WriteOutcome::done, [screen, kind] { screen.toldHere(kind, WriteOutcome::done, false); },
                             writeWords(kind, false));
}

void TransactionDetailViewImpl::toldHere(TransactionWrite kind, WriteOutcome outcome, bool asInput) const {
    // A done write closes the sheets of the showing that sent it (told here only while it is up: a sheet opened since
    // keeps what it holds); one not done stays open with the customer's choice, to send again, as does one whose input
    // differs from what the write done sent.
    if (outcome != WriteOutcome::done || asInput) {
        if (outcome == WriteOutcome::done)
            for (const platform::State<bool>& sheet : reportSheets(kind)) sheet.set(false);
        tell(kind, outcome);
        return;
    }
    tellDoneAsSent(kind);
}

void TransactionDetailViewImpl::heard(TransactionWrite kind, const WriteEnded& ended) const {
    if (ended.tellIt) {
        tell(kind, ended.outcome);
        return;
    }
    // Done from another showing of the transaction: read again to show it. This screen's own writes show their answer.
    if (ended.readsAgain() && !sentHere(ended)) runReadAgain(*this).detach();
}

void TransactionDetailViewImpl::tell(TransactionWrite kind, WriteOutcome outcome) const {
    if (outcome != WriteOutcome::done) {
        announceFailure(outcome);
        return;
    }
    switch (kind) {
        case TransactionWrite::feedback: announceSuccess(doneKey(kind), saveSuccessful); return;
        case TransactionWrite::cancellation: announceSuccess(doneKey(kind), cancelReportSuccessful); return;
        case TransactionWrite::report:
        case TransactionWrite::category:
        case TransactionWrite::customCategory:
            // The feedback popup says it.
            feedbackSuccessModalIsVisible.set(true);
            return;
    }
}

void TransactionDetailViewImpl::tellDoneAsSent(TransactionWrite kind) const {
    const std::string text = tr(earlierDoneKey(kind));
    announceOutcome(true, text, [flag = earlierWriteDone, message = earlierWriteMessage, text] {
        message.set(text);
        flag.set(true);
    }, 0.25);
}

// ------------------------------------------------------------------------------------------ frame

AnyView TransactionDetailViewImpl::actionRow() const {
    const auto& palette = *config->palette(*colorScheme);
    const bool cancel = showsCancelReport();
    std::optional<std::string> icon;
    if (structure() && structure()->showReportIcon) icon = "report";
    const TransactionDetailViewImpl screen = *this;
    AnyView button =
        cancel ? AnyView(VeskActionButton(tr("vesk_sdk_str_cancel_report"),
                                          [screen] { screen.cancelConfirmationIsVisible.set(true); }, config, false,
                                          asColor(palette.foreground), icon, "cancel_transaction_report", pageMeta()))
               : AnyView(VeskActionButton(tr("vesk_sdk_str_report_transaction"),
                                          [screen] { screen.reportSheetIsVisible.set(true); }, config, false,
                                          asColor(palette.secondary), icon, "report_transaction", pageMeta()));
    std::vector<AnyView> row{button, platform::Spacer()};
    const bool centered = structure() && structure()->useCenteredLayout;
    if (!centered) row.push_back(buildReportChip().value_or(platform::EmptyView()));
    return avoidKeyboard(
        platform::HStack(platform::VerticalAlignment::center, std::move(row)).padding(Edges::horizontal, 20).padding(
            Edges::vertical, 10));
}

AnyView TransactionDetailViewImpl::buildBody() const {
    const TransactionDetailViewImpl screen = *this;
    const bool centered = structure() && structure()->useCenteredLayout;
    AnyView detail = centered ? AnyView(platform::VStack(platform::HorizontalAlignment::center,
                                                         {buildCenteredDetailSection()}))
                              : AnyView(platform::VStack(platform::HorizontalAlignment::leading, 0,
                                                         {buildDefaultDetailSection()}));
    AnyView scrollArea =
        logScroll(platform::ScrollView(
                      platform::VStack(platform::HorizontalAlignment::leading, 0,
                                       {detail, platform::VStack(platform::HorizontalAlignment::leading, 0,
                                                                 {buildDetailBottom()})})
                          .padding(20)),
                  std::nullopt, pageMeta())
            .frame(platform::FlexibleFrame{.maxHeight = platform::infinity});
    AnyView saveButton = avoidKeyboard(VeskButton(tr("vesk_sdk_str_save"),
                                                  [screen] { screen.sendTapped(TransactionWrite::feedback); }, config,
                                                  !sends(TransactionWrite::feedback, !fieldsArePristine()), false,
                                                  std::nullopt, "save", pageMeta())
                                           .padding(20));
    AnyView column =
        platform::VStack(platform::HorizontalAlignment::leading, 0,
                         {buildCloseIcon().value_or(platform::EmptyView()), scrollArea, actionRow(), saveButton})
            .frame(platform::FlexibleFrame{.maxHeight = platform::infinity, .alignment = platform::Alignment::topLeading});

    column = overlayPopup(column, config, reportSheetIsVisible.binding(), tr("vesk_sdk_str_report_transaction__title"),
                          [screen] { return screen.buildReportOptions(); }, "report_transaction", pageMeta());
    column = overlayPopup(column, config, categorySheetIsVisible.binding(), tr("vesk_sdk_str_report_category"),
                          [screen] { return screen.buildCategorySheet(); }, "report_category", pageMeta());
    column = overlayPopup(column, config, customCategorySheetIsVisibile.binding(),
                          tr("vesk_sdk_str_add_a_custom_category"),
                          [screen] { return screen.buildCustomCategorySheet(); }, "add_custom_category", pageMeta());
    column = centeredPopup(column, config, feedbackSuccessModalIsVisible.binding(), std::nullopt,
                           tr("vesk_sdk_str_feedback_submitted_successfully"), "feedback_submitted", pageMeta());
    column = overlayPopup(column, config, cancelConfirmationIsVisible.binding(),
                          tr("vesk_sdk_str_sure_wanna_cancel_report"),
                          [screen] { return screen.buildCancelReportModalContent(); }, "confirm_cancel_report",
                          pageMeta());
    // Not clipped: a shown sheet's card reaches down under the home-gesture zone to the foot of the window (a closed
    // one waits below the window, cut by the sheet itself).
    return column;
}

AnyView TransactionDetailViewImpl::withToasts(AnyView content) const {
    const auto banner = [config = config](std::string key, bool isWarning) {
        return [config, key, isWarning] { return AlertToast(tr(key), config, isWarning); };
    };
    content = toast(content, saveSuccessful.binding(), 2.0, true, 0,
                    banner("vesk_sdk_str_transaction_save_successful", false));
    content = toast(content, cancelReportSuccessful.binding(), 2.0, true, 0,
                    banner("vesk_sdk_str_cancel_report_successful", false));
    content = toast(content, reportFailed.binding(), 2.0, true, 0, banner("vesk_sdk_str_network_request_failed", true));
    content = toast(content, writeUnconfirmed.binding(), 2.0, true, 0,
                    banner("vesk_sdk_str_outcome_unconfirmed", true));
    return toast(content, earlierWriteDone.binding(), 2.0, true, 0,
                 [config = config, message = earlierWriteMessage] { return AlertToast(message.get(), config, false); });
}

AnyView TransactionDetailViewImpl::writeListeners() const {
    const TransactionDetailViewImpl screen = *this;
    const std::shared_ptr<TransactionDetailViewModel> model = viewModel.wrappedValue();
    AnyView listeners = platform::EmptyView();
    for (std::size_t kind = 0; kind < 5; ++kind) {
        listeners = listeners.onReceive(model->write(TransactionWrite(kind))->ends(),
                                        [screen, kind](const WriteEnded& ended) {
                                            screen.heard(TransactionWrite(kind), ended);
                                        });
    }
    return listeners;
}

AnyView TransactionDetailViewImpl::body() const {
    const auto& palette = *config->palette(*colorScheme);
    const TransactionDetailViewImpl screen = *this;
    AnyView content;
    if (loadingLook()) {
        const bool failed = failedLook(*viewModel->transaction);
        content = loadingPlaceholder(buildBody(), failed);
        // Its controls are held under the failed look: a tap on any of them (Save, Report transaction), or anywhere
        // on it, reads the transaction again.
        if (failed && !viewModel->loading.get()) {
            const auto model = viewModel.wrappedValue();
            content = content.simultaneousGesture(
                platform::TapGesture{.onEnded = [model] { runReadTransaction(model).detach(); }});
        }
    } else {
        const bool empty = noData();
        content = buildBody().blur(empty ? 5 : 0).allowsHitTesting(!empty);
        if (empty) content = platform::ZStack({content, platform::Text(tr("vesk_sdk_str_no_data"))});
    }
    content = platform::ZStack({platform::ColorView(asColor(palette.background)).ignoresSafeArea(), content});
    // The toasts stand over the loading look, not in it: a reload may outlast them, and a masked toast takes no tap.
    content = withToasts(std::move(content));
    // The transaction's writes are listened for once the read has shown which transaction this is.
    content = content.background(viewModel->write(TransactionWrite::feedback) ? writeListeners()
                                                                             : AnyView(platform::EmptyView()));
    // Each sheet's showings are marked on the write it sends, however its flag changed.
    const auto marked = [screen](TransactionWrite kind) {
        return [screen, kind](const bool& shown) { screen.sheetMoved(kind, shown); };
    };
    // The screen's own showing sends Save and "Yes, cancel" (its confirmation closes as it sends).
    return announcingFailedLoads(std::move(content), *viewModel->failedLoads, loadFailed, config)
        .onAppear([screen] {
            screen.screenShowing.open();
            screen.reportInit();
        })
        .onDisappear([screen] {
            screen.screenShowing.close();
            screen.reportDestroy();
        })
        .onChange(reportSheetIsVisible.get(), marked(TransactionWrite::report))
        .onChange(categorySheetIsVisible.get(), marked(TransactionWrite::category))
        .onChange(customCategorySheetIsVisibile.get(), marked(TransactionWrite::customCategory))
        .foregroundColor(asColor(palette.foreground));
}

// ------------------------------------------------------------------------------------------ cancel-report confirmation

AnyView TransactionDetailViewImpl::buildCancelReportModalContent() const {
    const TransactionDetailViewImpl screen = *this;
    return platform::VStack(platform::HorizontalAlignment::center,
                            {
                                VeskButton(tr("vesk_sdk_str_yes_cancel"),
                                           [screen] { screen.sendTapped(TransactionWrite::cancellation); }, config,
                                           !sends(TransactionWrite::cancellation, true), false, std::nullopt,
                                           "confirm_cancel", pageMeta()),
                                VeskButton(tr("vesk_sdk_str_no"),
                                           [screen] { screen.cancelConfirmationIsVisible.set(false); }, config, false,
                                           true, std::nullopt, "dont_cancel", pageMeta())
                                    .padding(Edges::top, 15),
                            })
        .padding(Edges::horizontal, 20);
}

}  // namespace vesk
