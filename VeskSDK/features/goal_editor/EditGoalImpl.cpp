#include "VeskSDK/features/goal_editor/EditGoalImpl.hpp"

#include "VeskSDK/core/ColorUtilities.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/features/goal_editor/EditGoalPlan.hpp"
#include "VeskSDK/features/goal_editor/EditGoalType.hpp"
#include "VeskSDK/ui/controls/VeskAccountDropdown.hpp"
#include "VeskSDK/ui/controls/VeskActionButton.hpp"
#include "VeskSDK/ui/controls/VeskButton.hpp"
#include "VeskSDK/ui/controls/VeskMonthYearPicker.hpp"
#include "VeskSDK/ui/foundation/FailedLoadNotice.hpp"
#include "VeskSDK/ui/foundation/ImageLoader.hpp"
#include "VeskSDK/ui/foundation/MockData.hpp"
#include "VeskSDK/ui/foundation/OverlayPopup.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "VeskSDK/ui/foundation/Shimmer.hpp"
#include "VeskSDK/ui/foundation/VeskTapLogger.hpp"
#include "VeskSDK/ui/foundation/WriteFailureToast.hpp"
#include "VeskSDK/ui/input/DecimalFilter.hpp"
#include "VeskSDK/viewmodel/WriteRecord.hpp"
#include "platform/foundation/Image.hpp"
#include "platform/runtime/MainQueue.hpp"
#include "platform/ui/Group.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Spacer.hpp"
#include "platform/ui/Stack.hpp"
#include "platform/ui/Text.hpp"

namespace vesk {
namespace {

using platform::AnyView;
using platform::Edges;

platform::Task<void> runLoad(EditGoalImpl screen) { co_await screen.load(); }
platform::Task<void> runGoalRead(std::shared_ptr<EditGoalViewModel> model) { co_await model->getGoal(); }

AnyView placeholderWhile(bool loading, bool failed, AnyView section) {
    return loading ? loadingPlaceholder(section, failed) : section;
}

AnyView sectionDivider() {
    return platform::Divider().padding(Edges::top, 30).padding(Edges::bottom, 25).padding(Edges::horizontal, 20);
}

}  // namespace

EditGoalImpl::EditGoalImpl(std::int64_t id, std::shared_ptr<Config> config, VeskAuthCredentials credentials,
                           bool isEmbedded, std::function<void(bool)> onDismiss, std::function<void()> onDelete,
                           std::optional<Period> /*dateFilter*/)
    : viewModel([id, credentials] { return EditGoalViewModel::make(id, credentials); }),
      credentials(credentials),
      config(std::move(config)),
      modelId(id),
      onDismiss(std::move(onDismiss)),
      onDelete(std::move(onDelete)),
      isEmbedded(isEmbedded),
      edit(WriteRecord::shared().write(credentials, WriteKey::goalEdit(id))),
      draft(goalEditDraft(edit.object())) {}

// ------------------------------------------------------------------------------------------ derived

platform::Color EditGoalImpl::errorColor() const { return paletteColor(config->palette(*colorScheme)->error); }

std::optional<std::string> EditGoalImpl::accountError() const {
    if (*showErrors && !goal->account) return tr("select_account");
    return std::nullopt;
}

// ------------------------------------------------------------------------------------------ flows

platform::Task<void> EditGoalImpl::load() const {
    std::shared_ptr<EditGoalViewModel> model = viewModel.wrappedValue();
    platform::Task<void> loads = model->getGoalData();
    co_await loads;
    // The loads queued their values before they returned, so they have run by the time this resumes on main.
    co_await platform::onMain();
    // A read that brought no answer writes nothing: the empty goal is no goal, and the customer's edits stay.
    if (!model->goal->loaded()) co_return;
    // A save not settled yet may not be in the goal read: what the customer made stays on show.
    if (restoreDraft()) co_return;
    const Goal loaded = model->shownGoal().value_or(Goal{});
    goal.set(loaded);
    label.set(loaded.label.value_or(""));
    const std::string pictureUrl = loaded.imageAbsoluteUrl(credentials);
    if (!pictureUrl.empty()) loadImage(pictureUrl);
    totalAmount.set(filledAmountText(loaded.totalAmount));
    deadline.set(deadlineDate(loaded.deadline));
    dateString.set(deadlineText(*deadline).value_or(""));
    amountPerMonth.set(filledAmountText(loaded.amountPerMonth));
    planType.set(planForRule(loaded.rule));
    account.set(loaded.account);
}

void EditGoalImpl::keepDraft() const {
    if (!edit->onItsWay() && !edit->unsettled()) return;
    *draft = GoalEditDraft{*goal,           *label,     *imageSelection, *totalAmount, *dateString,
                           *amountPerMonth, *planType, *deadline,       *account};
}

bool EditGoalImpl::restoreDraft() const {
    if (!edit->onItsWay() && !edit->unsettled()) draft->reset();
    if (!*draft) return false;
    const GoalEditDraft& kept = **draft;
    goal.set(kept.goal);
    label.set(kept.label);
    imageSelection.set(kept.image);
    totalAmount.set(kept.totalAmount);
    dateString.set(kept.dateString);
    amountPerMonth.set(kept.amountPerMonth);
    planType.set(kept.planType);
    deadline.set(kept.deadline);
    account.set(kept.account);
    return true;
}

void EditGoalImpl::loadImage(const std::string& url) const {
    // Held by the editor alone (its sink holds neither the loader nor itself): closing the editor cancels it.
    auto download = std::make_shared<GoalPictureDownload>();
    const platform::State<SelectedImage> selection = imageSelection;
    // What the field held when the download started: a photo picked since then is the customer's choice.
    const SelectedImage before = imageSelection.get();
    download->subscription =
        download->loader->data.publisher().sink([selection, before](const std::optional<LoadedImage>& data) {
            if (!data || !data->answered || selection.get() != before) return;
            // Data that is no picture leaves an empty picture, as the platform's image of such data is.
            selection.set(data->image && data->image->raster ? data->image->raster
                                                              : std::make_shared<const platform::RasterImage>());
        });
    // Only shown in the upload field's preview (a new upload is the picker's own picture): decoded for it, so for the
    // largest screen at most.
    download->loader->load(url, previewSlot);
    pictureDownload.set(std::move(download));
}

void EditGoalImpl::deadlineChosen() const {
    const std::optional<std::string> text = deadlineText(*deadline);
    goal.modify([&](Goal& g) { g.deadline = text; });
    dateString.set(text.value_or(""));
    datePickerIsOpen.set(false);
}

void EditGoalImpl::accountChosen(const Account& chosen) const {
    goal.modify([&](Goal& g) { g.account = chosen; });
}

void EditGoalImpl::proceed() const {
    std::shared_ptr<EditGoalViewModel> model = viewModel.wrappedValue();
    // Only a goal read is written over (a second tap of the same frame finds the read below on its way). Saving now
    // could overwrite a goal that could not be read: read it again instead (a failure again is told like the first).
    // With nothing shown yet the whole form loads and fills; over a goal shown, the customer's edits stay.
    if (!model->goal->loaded()) {
        if (!model->goal->failed()) return;
        if (model->shownGoal())
            runGoalRead(model).detach();
        else
            runLoad(*this).detach();
        return;
    }
    showErrors.set(true);
    if (!goal->isValid()) return;
    // A save from another showing is on its way: this tap sends nothing, and its edits are not that save's.
    if (edit->onItsWay()) return;
    // After a save nobody could decide, the goal is read first (`saving`).
    takeTap(saving()).detach();
    // Begun at the tap: the edits stay with the save while it is on its way or unsettled.
    keepDraft();
}

WriteTap<Goal> EditGoalImpl::saving() const {
    const EditGoalImpl screen = *this;
    std::shared_ptr<EditGoalViewModel> model = viewModel.wrappedValue();
    const Goal edited = *goal;
    return WriteTap<Goal>{
        .write = edit.object(),
        .from = sendsFrom(),
        .sent = EditGoalViewModel::saveBody(edited),
        .over = model->updateReads(),
        .send = [model, edited](SentOver over) { return model->updateOver(edited, std::move(over)); },
        .words =
            {
                .here = [screen](const Written<Goal>& told) { screen.toldHere(told.outcome); },
                .host = {.doneMessage = tr("vesk_sdk_str_goal_updated_successfully"),
                         .refusedMessage = tr("vesk_sdk_str_network_request_failed")},
                .answered =
                    [screen](const Written<Goal>& saved) {
                        // After a lost answer the goal read again proved the save: the goal is as the customer edited
                        // it.
                        if (saved.data && screen.edit->senderStillUp()) screen.goal.set(*saved.data);
                    },
                .foundMade = [screen](bool asSent) { return screen.foundMade(asSent); },
            },
    };
}

platform::Task<void> EditGoalImpl::foundMade(bool asSent) const {
    if (asSent) return stepDone();
    // Saved is what was sent then: the edits made since stay on screen, not sent, for the next tap.
    const platform::Json& sent = edit->sent();
    const std::string name = sent.is_object() ? sent.value("label", std::string()) : std::string();
    const std::string message = trNamed("vesk_sdk_str_earlier_goal_changes_saved", name);
    const platform::State<std::string> toast = savedAsSent;
    edit->tell(
        WriteOutcome::done,
        [toast, message] { announceOutcome(true, message, [toast, message] { toast.set(message); }); },
        {.doneMessage = message});
    return stepDone();
}

void EditGoalImpl::toldHere(WriteOutcome outcome) const {
    if (outcome != WriteOutcome::done) {
        announceWriteFailure(saveFailed, saveUnconfirmed, outcome);
        return;
    }
    if (onDismiss) onDismiss(true);
}

void EditGoalImpl::confirmDelete() const {
    if (*deleteConfirmed) return;
    deleteConfirmed.set(true);
    deleteConfirmationIsVisible.set(false);
    // The caller removes the screen: the confirmation has closed before it hears of the deletion.
    const auto deleted = onDelete;
    platform::MainQueue::shared().post([deleted] {
        if (deleted) deleted();
    });
}

// ------------------------------------------------------------------------------------------ views

AnyView EditGoalImpl::buildDeleteGoalModalContent() const {
    const EditGoalImpl self = *this;
    // The popup stays built while hidden: only a goal read is deleted, as with the control that opens it.
    const bool held = *viewModel->loading || !viewModel->goal->loaded();
    return platform::VStack(
               platform::HorizontalAlignment::center,
               {
                   VeskButton(tr("vesk_sdk_str_yes_delete"), [self] { self.confirmDelete(); }, config, held, false,
                              errorColor(), "confirm_delete", pageMeta()),
                   VeskButton(tr("vesk_sdk_str_no"), [self] { self.deleteConfirmationIsVisible.set(false); }, config,
                              false, true, std::nullopt, "dont_delete", pageMeta())
                       .padding(Edges::top, 15),
               })
        .padding(Edges::horizontal, 20);
}

AnyView EditGoalImpl::body() const {
    const EditGoalImpl self = *this;
    const EditGoalViewModel& model = *viewModel;
    // Until the goal is read there is nothing to edit or save: a failed read keeps the loading look.
    const bool loading = *model.loading || model.goal->inLoadingLook();
    EditGoalType types(config, std::nullopt, goal.binding(), label.binding(), imageSelection.binding(),
                       model.shownTypes(), *showErrors, pageMeta());
    const bool typesUnread = model.goalTypes->inLoadingLook();
    types.typesUnread = typesUnread;
    types.typesFailed = failedLook(*model.goalTypes);
    AnyView typeSection = types;
    AnyView planSection = EditGoalPlan(config, credentials, goal.binding(), totalAmount.binding(), dateString.binding(),
                                       amountPerMonth.binding(), planType.binding(), deadline.binding(), *showErrors,
                                       std::nullopt,
                                       [self](std::optional<bool> open) { self.datePickerIsOpen.set(open.value_or(false)); },
                                       pageMeta());
    // Before the goal is read the section stands over a sample account, never over an unchosen one.
    std::vector<Account> accountOptions = shownRows(*model.accounts);
    platform::Binding<std::optional<Account>> chosenAccount = account.binding();
    if (loading) {
        const std::optional<Account> sample = MockData::goals().front().account;
        accountOptions = {*sample};
        chosenAccount = platform::Binding<std::optional<Account>>::constant(sample);
    }
    std::vector<AnyView> accountRows{
        VeskAccountDropdown(config, tr("vesk_sdk_str_choose_account"), tr("vesk_sdk_str_choose_account"),
                            accountOptions, [self](const Account& a) { self.accountChosen(a); }, chosenAccount,
                            "choose_account", pageMeta())};
    // The dropdown has no error line of its own: without this a goal with no account is held back silently.
    if (const std::optional<std::string> error = accountError()) {
        accountRows.push_back(platform::Text(*error)
                                  .font(config->hint())
                                  .foregroundColor(errorColor())
                                  .frame(platform::FlexibleFrame{.maxWidth = platform::infinity,
                                                                 .alignment = platform::Alignment::leading}));
    }
    AnyView accountSection =
        platform::VStack(platform::HorizontalAlignment::leading, std::move(accountRows)).padding(Edges::horizontal, 20);
    AnyView deleteControl = VeskActionButton("vesk_sdk_str_delete_goal",
                                             [self] {
                                                 self.deleteConfirmed.set(false);
                                                 self.deleteConfirmationIsVisible.set(true);
                                             },
                                             // Only a goal the customer sees is deleted.
                                             config, loading || !model.goal->loaded(), errorColor(),
                                             "vesk_sdk_asset_bin", "delete_goal", pageMeta())
                                .padding(Edges::horizontal, 20)
                                .padding(Edges::top, 30);
    AnyView scrollArea =
        logScroll(platform::ScrollView(
                      platform::VStack(platform::HorizontalAlignment::center,
                                       {
                                           placeholderWhile(loading || typesUnread,
                                                            !*model.loading && failedLook(*model.goal, *model.goalTypes),
                                                            typeSection),
                                           sectionDivider(),
                                           placeholderWhile(loading, !*model.loading && failedLook(*model.goal),
                                                            planSection),
                                           sectionDivider(),
                                           placeholderWhile(loading || model.accounts->inLoadingLook(),
                                                            !*model.loading && failedLook(*model.goal, *model.accounts),
                                                            accountSection),
                                           deleteControl,
                                       })
                          .frame(platform::FlexibleFrame{.maxWidth = platform::infinity})),
                  std::nullopt, pageMeta());
    // The save writes over the goal read: not while that read is on its way; after it failed, it reads it again.
    // A save on its way, sent from this editor or one shown before it, holds the button.
    const bool held = *model.loading || model.goal->loading() || edit->onItsWay();
    AnyView saveButton = VeskButton(tr("vesk_sdk_str_save_changes"), [self] { self.proceed(); }, config, held, false,
                                    std::nullopt, "save_changes", pageMeta())
                             .padding(Edges::horizontal, 20)
                             .padding(Edges::top, 30);
    AnyView column = platform::VStack(platform::HorizontalAlignment::center, {scrollArea, saveButton})
                         .onAppear([self] {
                             self.showing.open();
                             runLoad(self).detach();
                             self.reportInit();
                         })
                         .onDisappear([self] {
                             self.showing.close();
                             self.reportDestroy();
                         });
    // However the editor goes (its window torn down too): edits made while the save runs stay with it.
    showing.whenEnded([self] { self.keepDraft(); });
    column = overlayPopup(
        column, config, datePickerIsOpen.binding(), tr("vesk_sdk_str_choose_deadline"),
        [self] {
            return VeskMonthYearPicker(self.deadline.binding(), [self] { self.deadlineChosen(); }, self.config,
                                       self.pageMeta())
                .padding();
        },
        "choose_deadline", pageMeta());
    column = overlayPopup(column, config, deleteConfirmationIsVisible.binding(),
                          tr("vesk_sdk_str_sure_wanna_delete_goal"), [self] { return self.buildDeleteGoalModalContent(); },
                          "confirm_delete", pageMeta());
    column = writeFailureToast(column, saveFailed, saveUnconfirmed, config);
    column = messageToast(std::move(column), savedAsSent, config, false);
    return announcingFailedLoads(std::move(column), *model.failedLoads, loadFailed, config);
}

}  // namespace vesk
