#include "VeskSDK/features/budgets/BudgetFormImpl.hpp"

#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/core/Money.hpp"
#include "VeskSDK/features/budgets/BudgetOutcome.hpp"
#include "VeskSDK/ui/foundation/AnnounceOutcome.hpp"
#include "VeskSDK/ui/controls/VeskButton.hpp"
#include "VeskSDK/ui/foundation/AlertToast.hpp"
#include "VeskSDK/ui/foundation/AlertToastModifier.hpp"
#include "VeskSDK/ui/foundation/SafeArea.hpp"
#include "VeskSDK/ui/input/VeskTextField.hpp"
#include "platform/ui/Spacer.hpp"
#include "platform/ui/Stack.hpp"
#include "platform/ui/Text.hpp"

namespace vesk {
namespace {

using platform::AnyView;

platform::Task<void> runConfirm(BudgetFormImpl form, std::uint64_t write, double amount) {
    auto model = form.viewModel.wrappedValue();
    const Written<std::vector<CategoryBudget>> written = co_await model->setBudget(amount);
    co_await platform::onMain();
    form.budget->end(write, written.outcome, written.settle);
    // The budget may be set: the amount is not one tap from being sent again.
    if (written.unconfirmed() && form.budget->senderStillUp()) form.valueString.set("");
    form.ended(written.outcome);
}

platform::Task<void> runSettle(BudgetFormImpl form, double amount) {
    const std::shared_ptr<OwnedWrite> budget = form.budget.object();
    const std::optional<bool> shows = co_await OwnedWrite::settle(budget);
    co_await platform::onMain();
    if (!shows || *shows) {
        form.ended(shows ? WriteOutcome::done : WriteOutcome::unconfirmed);
        co_return;
    }
    // Not set: this tap sends the amount typed, if any.
    if (!sendableAmount(form.valueString.get())) {
        form.ended(WriteOutcome::refused);
        co_return;
    }
    if (const std::optional<std::uint64_t> write = budget->begin(budget->showingUp()))
        co_await runConfirm(form, *write, amount);
}

}  // namespace

BudgetFormImpl::BudgetFormImpl(std::shared_ptr<Config> config, VeskAuthCredentials credentials,
                               std::function<void(bool)> onDismiss, std::optional<Period> dateFilter,
                               std::shared_ptr<OwnedWrite> budget)
    : viewModel([credentials, dateFilter] { return BudgetFormViewModel::make(credentials, dateFilter); }),
      credentials(std::move(credentials)),
      config(std::move(config)),
      onDismiss(std::move(onDismiss)),
      budget(std::move(budget)) {}

// ------------------------------------------------------------------------------------------ derived

double BudgetFormImpl::amountOf(const std::string& text) { return sendableAmount(text).value_or(Money()).value(); }

bool BudgetFormImpl::confirmEnabled() const {
    // After a budget nobody could decide, Confirm reads it again, whatever is typed.
    return !budget->onItsWay() && (budget->unsettled() || sendableAmount(valueString.get()).has_value());
}

// ------------------------------------------------------------------------------------------ actions

void BudgetFormImpl::confirm() const {
    if (!confirmEnabled()) return;
    if (budget->unsettled()) {
        runSettle(*this, amountOf(valueString.get())).detach();
        return;
    }
    const std::optional<std::uint64_t> write = budget->begin(budget->showingUp());
    if (!write) return;
    runConfirm(*this, *write, amountOf(valueString.get())).detach();
}

void BudgetFormImpl::ended(WriteOutcome outcome) const {
    // Told here while this showing is up; once it has gone, by the screen that opened it.
    if (!budget->senderTells()) {
        budget->tellOwner(outcome);
        return;
    }
    if (outcome != WriteOutcome::done) {
        announceWrite(outcome, {.refusedMessage = tr("vesk_sdk_str_budgets_not_updated"),
                                .showRefused = [flag = budgetNotSet] { flag.set(true); },
                                .showUnconfirmed = [flag = budgetUnconfirmed] { flag.set(true); }});
        return;
    }
    valueString.set("");
    if (onDismiss) onDismiss(true);
}

// ------------------------------------------------------------------------------------------ body

AnyView BudgetFormImpl::body() const {
    const BudgetFormImpl form = *this;
    // A budget on its way, sent from this form or one shown before it, is shown as such.
    const bool loading = viewModel->loading || budget->onItsWay();
    AnyView content =
        platform::VStack(platform::HorizontalAlignment::leading,
                         {VeskTextField(config, tr("vesk_sdk_str_budget"), tr("vesk_sdk_str_enter_your_budget"),
                                        std::nullopt, tr("vesk_sdk_str_aed"), valueString.binding(), std::nullopt,
                                        nullptr, nullptr, nullptr, true, false, "budget", pageMeta()),
                          VeskButton(
                              tr("vesk_sdk_str_confirm"), [form] { form.confirm(); }, config, !confirmEnabled(), false,
                              std::nullopt, "confirm_budget", pageMeta())
                              .padding(platform::Edges::top, 30)})
            .blur(loading ? 5 : 0)
            .allowsHitTesting(!loading);
    AnyView layered = platform::ZStack(
        {content, loading ? AnyView(platform::Text(tr("vesk_sdk_str_loading"))) : AnyView(platform::EmptyView())});
    layered = outcomeToast(layered, budgetNotSet, "vesk_sdk_str_budgets_not_updated", true, config);
    layered = outcomeToast(layered, budgetUnconfirmed, "vesk_sdk_str_outcome_unconfirmed", true, config);
    return OrientationDetector{orientation.binding()}
        .body(layered)
        .onAppear([form] { form.reportInit(); })
        .onDisappear([form] { form.reportDestroy(); });
}

}  // namespace vesk
