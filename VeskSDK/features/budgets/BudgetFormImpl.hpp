#pragma once
// The form that sets the customer's monthly budget: one numeric amount field and Confirm. A stored budget clears
// the field and tells the owner through `onDismiss(true)`; a budget that was not stored keeps the text and is
// reported as not set. Built by the host's factory (which ignores the dismissal) and inside the budget overview's
// popups.
//
// The budget's write is the customer's, kept in the record of writes: every form and budget screen over it sees a
// budget on its way and sends nothing meanwhile. A form of the host's marks its own showings and, once the form that
// sent a budget has gone, tells its outcome when it is the newest screen over the budget; a popup's form is marked by
// the screen that shows the popup (`popupShowing`). After a budget nobody could decide, Confirm reads it first; when
// it finds the amount sent before set while another amount is typed since, it says which was set and keeps the typed
// one, unsent.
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
#include "platform/ui/Environment.hpp"
#include "VeskSDK/viewmodel/OwnedWrite.hpp"
#include "VeskSDK/viewmodel/WriteShowing.hpp"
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
    // Set by a screen that shows the form in its popups: the mark of the popup showing now, and what a budget set
    // by an earlier write changes there (the form stays up, with the amount typed since).
    std::function<std::uint64_t()> popupShowing = nullptr;
    std::function<void()> onEarlierBudgetSet = nullptr;

    // Confirm is offered from 0.01 on, and not while a save runs.
    bool confirmEnabled() const;
    // The Confirm tap: after a budget nobody could decide, reads it again first and sends unless it is set.
    void confirm() const;
    // The mark of the showing the form is in: its popup's, else its own.
    std::uint64_t showingMark() const;
    // How the budget's write ended: told here while the showing that sent it is up, else by the newest screen over
    // the budget, else here (the host's notifier).
    void ended(WriteOutcome outcome) const;
    // An outcome of this form's tap, told here while `showingUp`, else as `ended` tells it.
    void endedIn(bool showingUp, WriteOutcome outcome) const;
    // An outcome told to this form of the host's, as the newest screen over the budget: a budget sent from a form
    // that has gone.
    void told(WriteOutcome outcome) const;
    // The amount sent before, `amount`, was found set while another is typed, which stays, unsent.
    void earlierSet(double amount) const;
    platform::AnyView body() const;

private:
    PageMeta pageMeta() const { return PageMeta{viewId, credentials}; }
};

}  // namespace vesk
