#include "VeskSDK/features/budgets/BudgetFormImpl.hpp"

#include "VeskSDK/core/AnnounceOutcome.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/core/Money.hpp"
#include "VeskSDK/features/budgets/BudgetOutcome.hpp"
#include "VeskSDK/ui/controls/VeskButton.hpp"
#include "VeskSDK/ui/foundation/AlertToast.hpp"
#include "VeskSDK/ui/foundation/AlertToastModifier.hpp"
#include "VeskSDK/ui/foundation/SafeArea.hpp"
#include "VeskSDK/ui/input/VeskTextField.hpp"
#include "VeskSDK/viewmodel/WriteRecord.hpp"
#include "platform/ui/Spacer.hpp"
#include "platform/ui/Stack.hpp"
#include "platform/ui/Text.hpp"

namespace vesk {
namespace {

using platform::AnyView;

std::string budgetSetText(double amount) {
    return trNamed("vesk_sdk_str_monthly_budget_set_to_x", laidOutMoney(asMoney(amount, tr("vesk_sdk_str_aed"))));
}

// What a budget of `amount` sets: what its write sends, and what the customer's input would send.
platform::Json budgetOf(double amount) { return platform::Json{{"amount", amount}}; }
// The amount a budget's write sent (every one sends `budgetOf` an amount).
double amountSent(const platform::Json& sent) { return sent.is_object() ? sent.value("amount", 0.0) : 0.0; }

// The budget sent before was found set: by the read of the customer's tap after an outcome nobody could decide, or by
// the one just before sending the amount of that tap. Set is the amount sent before: another amount typed since
// stays, for the next tap to send.
void foundSet(const BudgetFormImpl& form) {
    const std::optional<Money> typed = sendableAmount(form.valueString.get());
    form.ended(WriteOutcome::done, !typed || form.budget->sentAsNow(budgetOf(typed->value())));
}

platform::Task<void> runConfirm(BudgetFormImpl form, std::uint64_t write, double amount) {
    auto model = form.viewModel.wrappedValue();
    const Written<std::vector<CategoryBudget>> written = co_await model->setBudget(amount);
    co_await platform::onMain();
    form.budget->end(write, written.outcome, written.settle);
    if (written.madeBefore) {
        foundSet(form);
        co_return;
    }
    // The budget may be set: the amount is not one tap from being sent again.
    if (written.unconfirmed() && form.budget->senderStillUp()) form.valueString.set("");
    form.ended(written.outcome);
}

platform::Task<void> runSettle(BudgetFormImpl form) {
    const std::shared_ptr<OwnedWrite> budget = form.budget.object();
    const ShowingRef mark = form.showingMark();
    const WriteVerdict verdict = co_await OwnedWrite::settle(budget, mark);
    co_await platform::onMain();
    if (verdict == WriteVerdict::made) {
        foundSet(form);
        co_return;
    }
    // Not set, or nobody can tell: this tap sends the amount typed, if any (else it says the budget is not set, or
    // still could not be confirmed).
    const std::optional<Money> typed = sendableAmount(form.valueString.get());
    if (!typed) {
        form.ended(budget->unsettled() ? WriteOutcome::unconfirmed : WriteOutcome::refused);
        co_return;
    }
    if (const std::optional<std::uint64_t> write = budget->begin(mark, budgetOf(typed->value())))
        co_await runConfirm(form, *write, typed->value());
}

}  // namespace

BudgetFormImpl::BudgetFormImpl(std::shared_ptr<Config> config, VeskAuthCredentials credentials,
                               std::function<void(bool)> onDismiss, std::optional<Period> dateFilter)
    : viewModel([credentials, dateFilter] { return BudgetFormViewModel::make(credentials, dateFilter); }),
      credentials(std::move(credentials)),
      config(std::move(config)),
      onDismiss(std::move(onDismiss)),
      budget(WriteRecord::shared().write(this->credentials, WriteKey::monthlyBudget())) {}

// ------------------------------------------------------------------------------------------ derived

double BudgetFormImpl::amountOf(const std::string& text) { return sendableAmount(text).value_or(Money()).value(); }

bool BudgetFormImpl::confirmEnabled() const {
    // After a budget nobody could decide, Confirm reads it again, whatever is typed.
    return !budget->onItsWay() && (budget->unsettled() || sendableAmount(valueString.get()).has_value());
}

// ------------------------------------------------------------------------------------------ actions

ShowingRef BudgetFormImpl::showingMark() const { return popupShowing ? popupShowing() : showing.mark(); }

void BudgetFormImpl::confirm() const {
    if (!confirmEnabled()) return;
    if (budget->unsettled()) {
        runSettle(*this).detach();
        return;
    }
    const double amount = amountOf(valueString.get());
    const std::optional<std::uint64_t> write = budget->begin(showingMark(), budgetOf(amount));
    if (!write) return;
    runConfirm(*this, *write, amount).detach();
}

void BudgetFormImpl::ended(WriteOutcome outcome, bool asTyped) const {
    const BudgetFormImpl form = *this;
    const auto here = [form, outcome, asTyped] {
        if (outcome != WriteOutcome::done) {
            form.announceNotSet(outcome);
            return;
        }
        if (!asTyped) {
            form.budgetSetTo(amountSent(form.budget->sent()));
            if (form.onEarlierBudgetSet) form.onEarlierBudgetSet();
            return;
        }
        form.valueString.set("");
        if (form.onDismiss) form.onDismiss(true);
    };
    // A popup's form is the budget screen's: gone with no screen left, the host hears that screen's words.
    const std::string done =
        popupShowing ? tr("vesk_sdk_str_budgets_set_successfully") : budgetSetText(amountSent(budget->sent()));
    budget->tell(outcome, here, {.doneMessage = done, .refusedMessage = tr("vesk_sdk_str_budgets_not_updated")});
}

void BudgetFormImpl::announceNotSet(WriteOutcome outcome) const {
    announceWrite(outcome, {.refusedMessage = tr("vesk_sdk_str_budgets_not_updated"),
                            .showRefused = [flag = budgetNotSet] { flag.set(true); },
                            .showUnconfirmed = [flag = budgetUnconfirmed] { flag.set(true); }});
}

void BudgetFormImpl::told(const WriteEnded& ended) const {
    if (!ended.done()) {
        announceNotSet(ended.outcome);
        return;
    }
    // Set from a form that has gone: said with its amount, and what is typed here stays.
    budgetSetTo(amountSent(ended.sent));
}

void BudgetFormImpl::budgetSetTo(double amount) const {
    earlierAmount.set(amount);
    announceOutcome(true, budgetSetText(amount), [flag = earlierBudgetSet] { flag.set(true); });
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
    const std::string earlier = budgetSetText(earlierAmount.get());
    layered = toast(layered, earlierBudgetSet.binding(), 2.0, true, 0,
                    [config = config, earlier] { return AlertToast(earlier, config, false); });
    AnyView shown = OrientationDetector{orientation.binding()}.body(layered);
    // A form of the host's is a screen over the budget of its own: it has showings of its own and tells the outcomes
    // of a form that has gone (it shows no budget to read again). A popup's form leaves both to the screen that shows
    // the popup.
    if (!popupShowing) {
        shown = shown
                    .onReceive(budget->ends(),
                               [form](const WriteEnded& ended) {
                                   if (ended.tellIt) form.told(ended);
                               })
                    .onAppear([form] { form.showing.open(); })
                    .onDisappear([form] { form.showing.close(); });
    }
    return shown.onAppear([form] { form.reportInit(); }).onDisappear([form] { form.reportDestroy(); });
}

}  // namespace vesk
