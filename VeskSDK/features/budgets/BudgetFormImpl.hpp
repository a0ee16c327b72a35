#pragma once
// The form that sets the customer's monthly budget: one numeric amount field and Confirm. A stored budget clears
// the field and tells the owner through `onDismiss(true)`; a budget that was not stored keeps the text and is
// reported as not set. Built by the host's factory (which ignores the dismissal) and inside the budget overview's
// popups.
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
#include "platform/ui/ObservedObject.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct BudgetFormImpl : platform::View<BudgetFormImpl>, VeskView<BudgetFormImpl> {
    BudgetFormImpl(std::shared_ptr<Config> config, VeskAuthCredentials credentials, std::function<void(bool)> onDismiss,
                   std::optional<Period> dateFilter,
                   std::shared_ptr<OwnedWrite> budget = std::make_shared<OwnedWrite>());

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
    // The budget's write, held by the screen that opens the form (which marks the form's showings) and begun by the
    // Confirm tap itself: a second tap, or a form opened again over one on its way, sends nothing.
    platform::ObservedObject<OwnedWrite> budget;
    platform::State<bool> budgetNotSet{false};
    platform::State<bool> budgetUnconfirmed{false};

    // Confirm is offered from 0.01 on, and not while a save runs.
    bool confirmEnabled() const;
    // The Confirm tap: after a budget nobody could decide, reads it again first and sends only when it is not set.
    void confirm() const;
    // How the budget's write ended: told here while this showing is up, else by the screen that opened it.
    void ended(WriteOutcome outcome) const;
    platform::AnyView body() const;

private:
    PageMeta pageMeta() const { return PageMeta{viewId, credentials}; }
};

}  // namespace vesk
