#pragma once
// The form that sets the customer's monthly budget: one numeric amount field and Confirm. A stored budget clears
// the field and tells the owner through `onDismiss(true)`; a budget that was not stored keeps the text and is
// reported as not set. Built by the host's factory (which ignores the dismissal) and inside the budget overview's
// popups.
//
// The budget's write is the customer's, kept in the record of writes: every form and budget screen over it sees a
// budget on its way and sends nothing meanwhile. A form of the host's has showings of its own and, as a screen over
// the budget, tells the outcome of one whose form has gone when it is the newest that listens (a budget set elsewhere
// in its own words, "Monthly budget set to ..."); a popup's form is shown by the screen that shows the popup
// (`popupShowing`). After a budget nobody could decide, Confirm reads it first; when it finds the amount sent before
// set while another amount is typed since, it says which was set and keeps the typed one, unsent.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/Period.hpp"
#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "VeskSDK/features/budgets/BudgetFormViewModel.hpp"
#include "VeskSDK/ui/foundation/PageMeta.hpp"
#include "VeskSDK/ui/foundation/StateObject.hpp"
#include "VeskSDK/ui/foundation/VeskBaseView.hpp"
#include "VeskSDK/ui/foundation/VeskView.hpp"
#include "VeskSDK/viewmodel/OwnedWrite.hpp"
#include "VeskSDK/viewmodel/WriteShowing.hpp"
#include "VeskSDK/viewmodel/WriteTap.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/ObservedObject.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct BudgetFormImpl : platform::View<BudgetFormImpl>, VeskView<BudgetFormImpl> {
    BudgetFormImpl(std::shared_ptr<Config> config, VeskAuthCredentials credentials, std::function<void(bool)> onDismiss,
                   std::optional<Period> dateFilter);

    // The amount a text stands for when the kit may send it (`sendableAmount`), 0 for anything else.
    static double amountOf(const std::string& text);

    std::string viewId = "budget_form";
    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    StateObject<BudgetFormViewModel> viewModel;
    VeskAuthCredentials credentials;
    std::shared_ptr<Config> config;
    std::function<void(bool)> onDismiss;
    platform::State<std::string> valueString{""};
    platform::State<DeviceOrientation> orientation{DeviceOrientation::portrait};
    // The budget's write, from the customer's record of writes, begun by the Confirm tap itself: a second tap, or a
    // form shown again over one on its way, sends nothing.
    platform::ObservedObject<OwnedWrite> budget;
    platform::State<bool> budgetNotSet{false};
    platform::State<bool> budgetUnconfirmed{false};
    platform::State<bool> earlierBudgetSet{false};
    // The amount sent before, found set while another is typed (what the toast says).
    platform::State<double> earlierAmount{0};
    // This form's own showing (a form of the host's).
    WriteShowing showing;
    // Set by a screen that shows the form in its popups: the popup's showing up now, or last, and what a budget set
    // by an earlier write changes there (the form stays up, with the amount typed since).
    std::function<ShowingRef()> popupShowing = nullptr;
    std::function<void()> onEarlierBudgetSet = nullptr;

    // Confirm is offered from 0.01 on, and not while a save runs.
    bool confirmEnabled() const;
    // The Confirm tap: after a budget nobody could decide, reads it again first and sends only when it is not set.
    void confirm() const;
    // The customer's budget as typed, on the road of every write.
    WriteTap<std::vector<CategoryBudget>> confirming() const;
    // What the host's notifier says of a budget of `amount`, when no screen is there to tell it.
    WriteAnnouncement budgetWords(double amount) const;
    // A budget nobody could decide was found set by the tap's read: when another amount is typed (`asSent` false), the
    // one set is told, and the typed one stays, unsent.
    platform::Task<void> foundMade(bool asSent) const;
    // The showing the form is in: its popup's, else its own.
    ShowingRef showingMark() const;
    // How the budget's write is told here while the showing that sent it is up (else by the newest screen over the
    // budget, else by the host's notifier). Done while another amount is typed than the one set (`asTyped` false: a
    // budget sent before, found set), the typed one stays, unsent (`budgetSetTo`).
    void toldHere(WriteOutcome outcome, bool asTyped) const;
    // An outcome this form of the host's tells as the newest screen over the budget: of a budget sent from a form
    // that has gone. A budget set is said with its amount; what is typed here stays.
    void told(const WriteEnded& ended) const;
    // The amount `amount` is the monthly budget now, while this form holds what was typed in it (sent before and found
    // set since, or set from another form).
    void budgetSetTo(double amount) const;
    // A budget not set, or whose outcome could not be confirmed: the host's error notifier, else the form's toast.
    void announceNotSet(WriteOutcome outcome) const;
    platform::AnyView body() const;

private:
    PageMeta pageMeta() const { return PageMeta{viewId, credentials}; }
};

}  // namespace vesk
