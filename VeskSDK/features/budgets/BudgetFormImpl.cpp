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

// The amount a budget's write sent (every one sends `budgetOf` an amount).
double amountSent(const platform::Json& sent) { return sent.is_object() ? sent.value("amount", 0.0) : 0.0; }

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
    // After a budget nobody could decide, the tap reads it first (`confirming`), whatever is typed.
    takeTap(confirming()).detach();
}

WriteTap<std::vector<CategoryBudget>> BudgetFormImpl::confirming() const {
    const BudgetFormImpl form = *this;
    auto model = viewModel.wrappedValue();
    const std::optional<Money> typed = sendableAmount(valueString.get());
    const double amount = typed ? typed->value() : 0;
    return WriteTap<std::vector<CategoryBudget>>{
        .write = budget.object(),
        .from = showingMark(),
        .sent = typed ? std::optional(budgetOf(amount)) : std::nullopt,
        .send = [model, amount](SentOver over) { return model->setBudgetOver(amount, std::move(over)); },
        .words =
            {
                .here = [form](const Written<std::vector<CategoryBudget>>& told) { form.toldHere(told.outcome, true); },
                .host = budgetWords(amount),
                .answered =
                    [form](const Written<std::vector<CategoryBudget>>& answer) {
                        // The budget may be set: the amount is not one tap from being sent again.
                        if (answer.unconfirmed() && form.budget->senderStillUp()) form.valueString.set("");
                    },
                .foundMade = [form](bool asSent) { return form.foundMade(asSent); },
            },
    };
}

WriteAnnouncement BudgetFormImpl::budgetWords(double amount) const {
    // A popup's form is the budget screen's: gone with no screen left, the host hears that screen's words.
    return {.doneMessage = popupShowing ? tr("vesk_sdk_str_budgets_set_successfully") : budgetSetText(amount),
            .refusedMessage = tr("vesk_sdk_str_budgets_not_updated")};
}

platform::Task<void> BudgetFormImpl::foundMade(bool asSent) const {
    if (asSent) return stepDone();
    // Set is the amount sent before: another amount typed since stays, for the next tap to send.
    const BudgetFormImpl form = *this;
    budget->tell(WriteOutcome::done, [form] { form.toldHere(WriteOutcome::done, false); },
                 budgetWords(amountSent(budget->sent())));
    return stepDone();
}

void BudgetFormImpl::toldHere(WriteOutcome outcome, bool asTyped) const {
    if (outcome != WriteOutcome::done) {
        announceNotSet(outcome);
        return;
    }
    if (!asTyped) {
        budgetSetTo(amountSent(budget->sent()));
        if (onEarlierBudgetSet) onEarlierBudgetSet();
        return;
    }
    valueString.set("");
    if (onDismiss) onDismiss(true);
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
