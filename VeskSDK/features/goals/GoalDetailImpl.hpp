#pragma once
// The screen of one savings goal, shown in a sheet of the goals screen: header (type icon, name, edit action,
// deadline and account), summary (picture, add-money action, progress card) and the goal's transfers, with the
// edit-goal sheet, the full transfers list, the add-money popup and three result toasts. It owns a
// GoalDetailViewModel for the goal's id; what changed is handed back through `onUpdate`, a deletion to `onDelete`.
// The addition and the edit are the customer's, kept in their record of writes: the detail shown again (or a second
// one of the same goal) sees them on their way, sends nothing meanwhile, and, as the newest showing of the goal,
// tells the outcome of one whose popup or editor has gone.
// A read that fails is told to the customer once; without a goal read the screen stays in its loading look.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "VeskSDK/features/goals/GoalDetailViewModel.hpp"
#include "VeskSDK/ui/foundation/PageMeta.hpp"
#include "VeskSDK/ui/foundation/StateObject.hpp"
#include "VeskSDK/ui/foundation/VeskView.hpp"
#include "VeskSDK/viewmodel/WriteShowing.hpp"
#include "VeskSDK/viewmodel/WriteTap.hpp"
#include "platform/runtime/Task.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct GoalDetailImpl : platform::View<GoalDetailImpl>, VeskView<GoalDetailImpl> {
    using OnDelete = std::function<platform::Task<void>()>;

    GoalDetailImpl(std::int64_t modelId, std::shared_ptr<Config> config, VeskAuthCredentials credentials,
                   bool isEmbedded, std::function<void()> onDismiss, std::function<void(Goal)> onUpdate,
                   OnDelete onDelete);

    std::string viewId = "goal_detail";
    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    StateObject<GoalDetailViewModel> viewModel;
    VeskAuthCredentials credentials;
    std::shared_ptr<Config> config;
    std::int64_t modelId;
    bool isEmbedded;                   // kept; nothing depends on it
    std::function<void()> onDismiss;   // kept; the screen has no close control of its own
    std::function<void(Goal)> onUpdate;
    OnDelete onDelete;

    // Screen state
    platform::State<bool> addFundsSheetIsVisible{false};
    platform::State<bool> viewingAllTransactions{false};
    platform::State<bool> isEditingGoal{false};
    platform::State<bool> isDeletingGoal{false};
    platform::State<bool> updateSuccessful{false};
    platform::State<bool> fundAdditionSuccessful{false};
    platform::State<bool> fundAdditionFailed{false};
    // An earlier addition found done while the customer has typed another amount since: what it added.
    platform::State<std::string> addedAsSent{""};
    // An edit whose editor went before its answer came was not saved, or could not be confirmed.
    platform::State<bool> editFailed{false};
    platform::State<bool> editUnconfirmed{false};
    platform::State<bool> loadFailed{false};  // the warning toast of a failed load
    platform::State<std::string> amountString{""};
    // The showing of the add-money popup now or last up, which sends the addition (the view model holds the addition:
    // the popup opened again over one on its way shows it and sends nothing). It goes with the detail, however that
    // goes.
    WriteShowing additionPopup;
    // The showing of the edit-goal sheet, which sends the edit: it comes and goes with the sheet.
    WriteShowing editorSheet;

    // Derived, on every read
    // The loaded goal, else the empty goal.
    Goal model() const;
    // What the sections draw: the goal shown, or a sample one while nothing was read.
    Goal drawnGoal() const;
    // Loading, deleting, or the goal's read failed with no goal held: the empty goal is never shown as the goal.
    bool loadingLook() const;
    // The icon text of the goal's type for the colour scheme, as the back end sent it.
    std::optional<std::string> goalIcon() const;

    // Hands the loaded goal (never the empty one) to `onUpdate`.
    void syncUpdates() const;

    // Actions
    // The card's Add: opens the add-money popup; over a goal whose read failed, reads it again instead.
    void addTapped() const;
    // The add-money button: the typed amount goes to the goal once, however often it is tapped, and only over the
    // goal read (after that read failed, it reads the goal again). After an addition whose outcome nobody could
    // decide, it reads the goal first (`addition`), whatever is typed. Held while the goal is read again.
    void addMoneyTapped() const;
    // The customer's tap that adds `amount` (none typed: 0), on the road of every write.
    WriteTap<Goal> addition(double amount) const;
    // An earlier addition found made by the tap's read: the goal is read again; when the amount typed is another
    // (`asSent` false), what was added is told by the rule (`OwnedWrite::tell`), the amount staying typed, not sent.
    platform::Task<void> foundMade(bool asSent) const;
    // Tells how an addition ended, on this screen (refused: in the back end's words `refusal`, when it gave some); a
    // done one closes the popup when `popupUp`.
    void tellAddition(WriteOutcome outcome, std::optional<std::string> refusal, bool popupUp) const;
    // An addition whose popup has gone ended: told here, the newest showing of the goal (one not done reads the goal
    // again; a done one is read again as every screen over the goal reads it).
    void additionTold(const WriteEnded& ended) const;
    // The edit-goal screen closed; `saved` after a stored change, which is told and read again.
    void editDismissed(bool saved) const;
    // An edit ended after its editor went: told here (one not done reads the goal again; a done one is read again as
    // every screen over the goal reads it).
    void editEnded(WriteOutcome outcome) const;
    // The customer confirmed the deletion in the edit-goal screen.
    void deleteConfirmed() const;

    platform::AnyView body() const;
    platform::AnyView buildBody() const;
    // `content` under the add-money popup and the outcome toasts.
    platform::AnyView withPopupAndToasts(platform::AnyView content) const;
    platform::AnyView buildAddFundModalContent() const;
    platform::AnyView headerSection() const;
    platform::AnyView summarySection() const;
    platform::AnyView transfersSection() const;
    platform::AnyView editGoalSheet() const;
    platform::AnyView transfersSheet() const;

private:
    PageMeta pageMeta() const { return PageMeta{viewId, credentials}; }
};

}  // namespace vesk
