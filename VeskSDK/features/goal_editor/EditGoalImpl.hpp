#pragma once
// The edit-goal screen: one existing goal's type, label, picture, plan, deadline and account, loaded each time the
// screen comes on screen, edited in the screen's own copy of the goal and saved with the button below the scroll
// area. Deletion is only confirmed here; the caller deletes. A load that brings no answer is told to the customer
// once and leaves its sections in their loading look (the goal's read: the whole form; Save then reads the goal again
// and sends nothing).
//
// The goal detail presents it in a sheet under its own header and close row:
//
//   EditGoalImpl(goal.id, config, credentials, /*isEmbedded*/ false,
//                [=](bool saved) { close(); if (saved) announce(); }, [=] { deleteGoal(); }, std::nullopt)
//
// `onDismiss(true)` follows a save the back end answered with the goal, `onDelete()` a confirmed deletion; each
// is called once per tap, however often the button is tapped while the save runs.
//
// The save is the customer's, kept in their record of writes under the goal (`WriteKey::goalEdit`) with their edits:
// an editor of the goal shown again, from wherever, sees a save on its way, sends nothing meanwhile, shows the edits,
// and reads the goal first after an unknown outcome. A save it finds done there while the customer has edited the
// goal since is told as what was saved, and the edits made since stay on screen, not sent.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/Period.hpp"
#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "VeskSDK/features/goal_editor/EditGoalViewModel.hpp"
#include "VeskSDK/features/goal_editor/GoalEditDraft.hpp"
#include "VeskSDK/features/goal_editor/PlanType.hpp"
#include "VeskSDK/model/Account.hpp"
#include "VeskSDK/model/Goal.hpp"
#include "VeskSDK/ui/controls/ImagePicker.hpp"
#include "VeskSDK/ui/foundation/ImageLoader.hpp"
#include "VeskSDK/ui/foundation/PageMeta.hpp"
#include "VeskSDK/ui/foundation/StateObject.hpp"
#include "VeskSDK/ui/foundation/VeskView.hpp"
#include "VeskSDK/viewmodel/OwnedWrite.hpp"
#include "VeskSDK/viewmodel/WriteShowing.hpp"
#include "VeskSDK/viewmodel/WriteTap.hpp"
#include "platform/runtime/Task.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/ObservedObject.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

// The download of the goal's stored picture; dropped with the editor, which cancels it.
struct GoalPictureDownload {
    std::shared_ptr<ImageLoader> loader = ImageLoader::make();
    platform::AnyCancellable subscription;
};

struct EditGoalImpl : platform::View<EditGoalImpl>, VeskView<EditGoalImpl> {
    // The period is accepted and not kept: the sections take none.
    EditGoalImpl(std::int64_t id, std::shared_ptr<Config> config, VeskAuthCredentials credentials, bool isEmbedded,
                 std::function<void(bool)> onDismiss, std::function<void()> onDelete, std::optional<Period> dateFilter);

    std::string viewId = "goal_edit";
    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    StateObject<EditGoalViewModel> viewModel;
    VeskAuthCredentials credentials;
    std::shared_ptr<Config> config;
    std::int64_t modelId;
    std::function<void(bool)> onDismiss;
    std::function<void()> onDelete;
    bool isEmbedded;

    // Screen state
    platform::State<Goal> goal{Goal{}};
    platform::State<std::string> label{""};
    platform::State<SelectedImage> imageSelection{nullptr};
    platform::State<std::shared_ptr<GoalPictureDownload>> pictureDownload{nullptr};
    platform::State<std::string> totalAmount{""};
    platform::State<std::string> dateString{""};
    platform::State<std::string> amountPerMonth{""};
    platform::State<std::optional<PlanType>> planType{std::nullopt};
    platform::State<std::optional<platform::Date>> deadline{std::nullopt};
    platform::State<std::optional<Account>> account{std::nullopt};
    platform::State<bool> showErrors{false};
    platform::State<bool> datePickerIsOpen{false};
    platform::State<bool> deleteConfirmationIsVisible{false};
    // The customer's save of the goal, begun by the tap itself: a second tap, or an editor opened again while it is on
    // its way, does not save twice. This editor's showing, which sends it unless the screen that shows the editor
    // gives the showing of its sheet (`sheetShowing`: that screen reads the goal again as the editor closes).
    platform::ObservedObject<OwnedWrite> edit;
    WriteShowing showing;
    std::function<ShowingRef()> sheetShowing = nullptr;
    // The customer's edits, kept with the save while it is on its way or unsettled: an editor opened again meanwhile
    // shows them.
    GoalEditDraftSlot draft;
    // An earlier save found done while the customer has edited the goal since: what was saved.
    platform::State<std::string> savedAsSent{""};
    // Set by the tap itself, so a second tap does not delete twice.
    platform::State<bool> deleteConfirmed{false};
    platform::State<bool> saveFailed{false};       // shows the warning toast
    platform::State<bool> saveUnconfirmed{false};  // shows that its outcome could not be confirmed
    platform::State<bool> loadFailed{false};  // the warning toast of a failed load

    // Flows
    platform::Task<void> load() const;
    // The stored picture into `imageSelection`, unless a photo is picked before the download ends.
    void loadImage(const std::string& url) const;
    void proceed() const;
    // The showing the save is sent from.
    ShowingRef sendsFrom() const { return sheetShowing ? sheetShowing() : showing.mark(); }
    // Keeps the fields as the customer left them with the save's holder, while the save is not settled.
    void keepDraft() const;
    // Fills the fields from the edits kept with a save not settled; false when there are none (the save settled).
    bool restoreDraft() const;
    // The customer's save, on the road of every write: after a save nobody could decide, the goal read for the save
    // decides that one first.
    WriteTap<Goal> saving() const;
    // The save nobody could decide was found made by the tap's read: when the customer has edited the goal since
    // (`asSent` false), told as what was saved, the edits staying on screen, not sent.
    platform::Task<void> foundMade(bool asSent) const;
    // How a save is told here, while the showing that sent it is up: a done one closes the editor.
    void toldHere(WriteOutcome outcome) const;
    void deadlineChosen() const;
    void accountChosen(const Account& chosen) const;
    void confirmDelete() const;

    // Derived
    std::optional<std::string> accountError() const;

    platform::AnyView buildDeleteGoalModalContent() const;
    platform::AnyView body() const;

private:
    PageMeta pageMeta() const { return PageMeta{viewId, credentials}; }
    platform::Color errorColor() const;
};

}  // namespace vesk
