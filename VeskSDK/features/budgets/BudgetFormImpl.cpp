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

platform::Task<void> runConfirm(BudgetFormImpl form, double amount) {
    auto model = form.viewModel.wrappedValue();
    const WriteOutcome outcome = co_await model->setBudget(amount);
    co_await platform::onMain();
    form.saving.set(false);
    if (outcome != WriteOutcome::done) {
        announceWrite(outcome, {.refusedMessage = tr("vesk_sdk_str_budgets_not_updated"),
                                .showRefused = [flag = form.budgetNotSet] { flag.set(true); },
                                .showUnconfirmed = [flag = form.budgetUnconfirmed] { flag.set(true); }});
        // The budget may be set: the amount is not one tap from being sent again.
        if (outcome == WriteOutcome::unconfirmed) form.valueString.set("");
        co_return;
    }
    form.valueString.set("");
    if (form.onDismiss) form.onDismiss(true);
}

}  // namespace

BudgetFormImpl::BudgetFormImpl(std::shared_ptr<Config> config, VeskAuthCredentials credentials,
                               std::function<void(bool)> onDismiss, std::optional<Period> dateFilter)
    : viewModel([credentials, dateFilter] { return BudgetFormViewModel::make(credentials, dateFilter); }),
      credentials(std::move(credentials)),
      config(std::move(config)),
      onDismiss(std::move(onDismiss)) {}

// ------------------------------------------------------------------------------------------ derived

double BudgetFormImpl::amountOf(const std::string& text) { return sendableAmount(text).value_or(Money()).value(); }

bool BudgetFormImpl::confirmEnabled() const { return !saving.get() && sendableAmount(valueString.get()).has_value(); }

// ------------------------------------------------------------------------------------------ actions

void BudgetFormImpl::confirm() const {
    if (!confirmEnabled()) return;
    saving.set(true);
    runConfirm(*this, amountOf(valueString.get())).detach();
}

// ------------------------------------------------------------------------------------------ body

AnyView BudgetFormImpl::body() const {
    const BudgetFormImpl form = *this;
    const bool loading = viewModel->loading;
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
