#pragma once
// The budget overview: under the period header, the summary card of the period (with a title row whose Edit opens
// the monthly-budget form in a popup) and the category budget list. The screen requests nothing itself; it reports
// the outcome of a budget set in its form and of the list's saves and refused steps to the host's notifiers, else
// in its toasts. A period change, or a monthly budget set (here or from any other showing), makes the card and the list
// load again.
#include <memory>
#include <string>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "VeskSDK/features/budgets/BudgetViewModel.hpp"
#include "VeskSDK/ui/foundation/PageMeta.hpp"
#include "VeskSDK/ui/foundation/StateObject.hpp"
#include "VeskSDK/ui/foundation/VeskView.hpp"
#include "VeskSDK/viewmodel/OwnedWrite.hpp"
#include "VeskSDK/viewmodel/WriteShowing.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct BudgetViewImpl : platform::View<BudgetViewImpl>, VeskView<BudgetViewImpl> {
    BudgetViewImpl(std::shared_ptr<Config> config, VeskAuthCredentials credentials);

    std::string viewId = "budget_view";
    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    StateObject<BudgetViewModel> viewModel;
    platform::State<bool> loadFailed{false};  // the warning toast of a failed load
    VeskAuthCredentials credentials;
    std::shared_ptr<Config> config;
    platform::State<bool> setBudgetSheetIsVisible{false};
    platform::State<bool> editBudgetSheetIsVisible{false};
    platform::State<bool> budgetSetSuccessful{false};
    platform::State<bool> updatesSuccessful{false};
    platform::State<bool> updatesFailed{false};
    platform::State<bool> updatesUnconfirmed{false};
    platform::State<bool> editFailed{false};
    // Counts the monthly budgets set: the card loads again for each (the period stays; the list hears of them
    // itself).
    platform::State<int> budgetsSet{0};
    // The monthly budget's write, from the customer's record of writes: a budget set from anywhere is read again
    // here, and its outcome told here when the popup that sent it has gone and this is the newest screen over it.
    std::shared_ptr<OwnedWrite> budgetWrite;
    // The showing of the form's popups, which follows their flags.
    WriteShowing formShowing;

    // Outcomes
    // The form's dismissal: a budget set is reported and loaded again; both popups close either way.
    void formDismissed(bool saved) const;
    // A budget set from the form ended: told here.
    void budgetEnded(WriteOutcome outcome) const;
    // A budget set: the card loads again.
    void reloadForBudget() const;
    // The list's save.
    void listUpdated(WriteOutcome outcome) const;
    // A step up the list refused.
    void listEditFailed() const;

    platform::AnyView buildBody() const;
    platform::AnyView buildBudgetForm() const;
    platform::AnyView body() const;

private:
    PageMeta pageMeta() const { return PageMeta{viewId, credentials}; }
    platform::AnyView titleRow() const;
    platform::AnyView summaryColumn() const;
};

}  // namespace vesk
