/*
 * Lays out the budget overview and routes the outcomes of budget writes. `buildBody` places the
 * summary column and the category list inside a DatePickerView, whose picks go to the view model's
 * `selectDates`. `body` adds two popups that each build the same budget form, along with the
 * outcome toasts and the failed-load notice. A monthly budget set reaches the card through
 * `reloadForBudget` in one of three ways: the form's dismissal, its `onEarlierBudgetSet`, or the
 * shared write's `ends()` stream. `formShowing` follows the popup flags, so that a write that this
 * screen's popup reports is left to that popup.
 */
#include "VeskSDK/features/budgets/BudgetViewImpl.hpp"

#include "VeskSDK/core/AnnounceOutcome.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/features/budgets/BudgetFormImpl.hpp"
#include "VeskSDK/features/budgets/BudgetOutcome.hpp"
#include "VeskSDK/features/budgets/BudgetSummaryView.hpp"
#include "VeskSDK/features/budgets/CategorySpendListViewImpl.hpp"
#include "VeskSDK/ui/controls/DatePickerView.hpp"
#include "VeskSDK/ui/controls/VeskActionButton.hpp"
#include "VeskSDK/ui/foundation/AlertToast.hpp"
#include "VeskSDK/ui/foundation/AlertToastModifier.hpp"
#include "VeskSDK/ui/foundation/FailedLoadNotice.hpp"
#include "VeskSDK/ui/foundation/OverlayPopup.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "VeskSDK/ui/foundation/Shimmer.hpp"
#include "VeskSDK/ui/foundation/VeskBaseView.hpp"
#include "VeskSDK/viewmodel/WriteRecord.hpp"
#include "platform/ui/LazyStack.hpp"
#include "platform/ui/Spacer.hpp"
#include "platform/ui/Stack.hpp"
#include "platform/ui/Text.hpp"

namespace vesk {

using platform::AnyView;

// `budgetWrite` reads `this->credentials` because the parameter has already been moved into that
// member. Members start in declaration order, and `credentials` comes before `budgetWrite`. The
// `viewModel` lambda copies the parameter first, since `viewModel` is declared ahead of
// `credentials`.
BudgetViewImpl::BudgetViewImpl(std::shared_ptr<Config> config, VeskAuthCredentials credentials)
    : viewModel([credentials] { return BudgetViewModel::make(credentials); }),
      credentials(std::move(credentials)),
      config(std::move(config)),
      budgetWrite(WriteRecord::shared().write(this->credentials, WriteKey::monthlyBudget())) {}

// ------------------------------------------------------------------------------------------ outcomes

void BudgetViewImpl::formDismissed(bool saved) const {
    // Only a saved form reports success and reloads; a cancelled form just closes.
    if (saved) {
        budgetEnded(WriteOutcome::done);
        reloadForBudget();
    }
    // Both flags are cleared because the form may have been shown by either popup.
    setBudgetSheetIsVisible.set(false);
    editBudgetSheetIsVisible.set(false);
}

void BudgetViewImpl::budgetEnded(WriteOutcome outcome) const {
    // Any outcome other than done goes to announceWrite, whose closures raise this screen's
    // refused or unconfirmed toast flags.
    if (outcome != WriteOutcome::done) {
        // Sent from a form that has gone since: told here.
        announceWrite(outcome, {.refusedMessage = tr("vesk_sdk_str_budgets_not_updated"),
                                .showRefused = [flag = updatesFailed] { flag.set(true); },
                                .showUnconfirmed = [flag = updatesUnconfirmed] { flag.set(true); }});
        return;
    }
    // Only a finished set reaches this point; its success message is announced and
    // `budgetSetSuccessful` is raised.
    announceOutcome(true, tr("vesk_sdk_str_budgets_set_successfully"), [flag = budgetSetSuccessful] { flag.set(true); },
                    0.25);
}

void BudgetViewImpl::reloadForBudget() const {
    // Raising the counter changes the card's `reloadKey`. The card's onChange sees a new LoadKey
    // and loads again even though the period has not changed.
    budgetsSet.set(budgetsSet.get() + 1);
    // When no dates are held, a default Period is selected.
    viewModel->selectDates(viewModel->dates->value_or(Period{}));
}

// The list's outcome is mapped to the success, refused or unconfirmed toast flags.
void BudgetViewImpl::listUpdated(WriteOutcome outcome) const {
    announceBudgetUpdate(outcome, updatesSuccessful, updatesFailed, updatesUnconfirmed);
}

void BudgetViewImpl::listEditFailed() const {
    announceOutcome(false, tr("vesk_sdk_str_no_amount_to_allocate"), [flag = editFailed] { flag.set(true); });
}

// ------------------------------------------------------------------------------------------ views

AnyView BudgetViewImpl::titleRow() const {
    const Palette& palette = paletteFor(*config, *colorScheme);
    // The Edit button's action captures a copy of the screen and not `this`.
    const BudgetViewImpl screen = *this;
    return platform::HStack(platform::VerticalAlignment::top,
                            {platform::VStack(platform::HorizontalAlignment::leading,
                                              {platform::Text(tr("vesk_sdk_str_budget"))
                                                   .font(config->h1())
                                                   .foregroundColor(paletteColor(palette.foreground))
                                                   .padding(platform::Edges::bottom, 6)}),
                             platform::Spacer(),
                             VeskActionButton(
                                 "vesk_sdk_str_edit", [screen] { screen.editBudgetSheetIsVisible.set(true); }, config,
                                 false, std::nullopt, std::nullopt, "edit", pageMeta())})
        .padding(platform::Edges::horizontal, 20)
        .padding(platform::Edges::vertical, 22)
        .background(paletteColor(palette.background));
}

// `budgetsSet` becomes the card's `reloadKey`, and the current dates become its period.
AnyView BudgetViewImpl::summaryColumn() const {
    // The title row stays on top while the column scrolls.
    AnyView card = BudgetSummaryView(config, credentials, *viewModel->dates, budgetsSet.get())
                       .padding(platform::Edges::horizontal, 20);
    return platform::VStack(
        platform::HorizontalAlignment::leading,
        {platform::LazyVStack(platform::HorizontalAlignment::center, std::nullopt,
                              platform::PinnedViews::sectionHeaders, {platform::Section(titleRow(), {card})})});
}

AnyView BudgetViewImpl::buildBudgetForm() const {
    const BudgetViewImpl screen = *this;
    // Both popups build this same form. Its dismissal closes both popups and, on a save, reports
    // the set and reloads.
    BudgetFormImpl form(config, credentials, [screen](bool saved) { screen.formDismissed(saved); }, std::nullopt);
    form.popupShowing = [showing = formShowing] { return showing.mark(); };
    // A budget set for an earlier period only reloads the card, with no success toast.
    form.onEarlierBudgetSet = [screen] { screen.reloadForBudget(); };
    return form.padding();
}

AnyView BudgetViewImpl::buildBody() const {
    const BudgetViewImpl screen = *this;
    AnyView page =
        VeskBaseView([] { return AnyView(platform::EmptyView()); }, [screen](bool) { return screen.summaryColumn(); },
                     [screen] {
                         // The list gets the same dates as the card and reports its saves and
                         // refused steps back through `listUpdated` and `listEditFailed`.
                         return AnyView(CategorySpendListViewImpl(
                             screen.config, screen.credentials, *screen.viewModel->dates,
                             [screen](WriteOutcome outcome) { screen.listUpdated(outcome); },
                             [screen] { screen.listEditFailed(); }, screen.pageMeta()));
                     });
    auto model = viewModel.wrappedValue();
    // The date picker wraps the whole page. A picked period goes to the view model's
    // `selectDates`, and the card and the list read the new dates on the next body.
    return DatePickerView(
        *viewModel->dates, config, nullptr, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
        platform::Binding<bool>::constant(false), [] { return AnyView(platform::EmptyView()); }, std::nullopt,
        std::nullopt, std::nullopt, platform::Binding<bool>::constant(false),
        [] { return AnyView(platform::EmptyView()); }, false, false,
        [model](const Period& dates) { model->selectDates(dates); }, nullptr, nullptr, nullptr, page, pageMeta());
}

AnyView BudgetViewImpl::body() const {
    const BudgetViewImpl screen = *this;
    const Palette& palette = paletteFor(*config, *colorScheme);
    AnyView content = buildBody().foregroundColor(paletteColor(palette.foreground))
                  .onAppear([screen] { screen.reportInit(); })
                  .onDisappear([screen] { screen.reportDestroy(); })
                  .onReceive(budgetWrite->ends(), [screen](const WriteEnded& ended) {
                      // A budget set, from wherever, changes the card: it loads again. This screen's popup, up as the
                      // budget ends, tells it and has it loaded (`formDismissed`, `onEarlierBudgetSet`).
                      if (ended.tellIt) screen.budgetEnded(ended.outcome);
                      else if (ended.readsAgain() && !screen.formShowing.tells(ended)) screen.reloadForBudget();
                  });
    // The popups keep the form while hidden: their showings, which a late answer may close, follow the flags.
    const auto showing = formShowing;
    // Both popup flags feed the same mark, so `formShowing` opens when either popup shows and
    // closes when either one hides.
    const auto mark = [showing](const bool& shown) {
        if (shown)
            showing.open();
        else
            showing.close();
    };
    content = content.onChange(editBudgetSheetIsVisible.get(), mark).onChange(setBudgetSheetIsVisible.get(), mark);
    content = overlayPopup(
        content, config, editBudgetSheetIsVisible.binding(), tr("vesk_sdk_str_edit_monthly_budget"),
        [screen] { return screen.buildBudgetForm(); }, "edit_monthly_budget", pageMeta());
    content = overlayPopup(
        content, config, setBudgetSheetIsVisible.binding(), tr("vesk_sdk_str_set_monthly_budget"),
        [screen] { return screen.buildBudgetForm(); }, "set_monthly_budget", pageMeta());
    // Each toast follows its own flag, raised by `budgetEnded`, `listUpdated` or `listEditFailed`.
    content = outcomeToast(content, budgetSetSuccessful, "vesk_sdk_str_budgets_set_successfully", false, config);
    content = outcomeToast(content, updatesSuccessful, "vesk_sdk_str_budgets_updated_successfully", false, config);
    content = outcomeToast(content, updatesFailed, "vesk_sdk_str_budgets_not_updated", true, config);
    content = outcomeToast(content, updatesUnconfirmed, "vesk_sdk_str_outcome_unconfirmed", true, config);
    content = outcomeToast(content, editFailed, "vesk_sdk_str_no_amount_to_allocate", true, config);
    // The failed-load notice wraps everything; it reads the view model's `failedLoads` and shows
    // through `loadFailed`.
    return announcingFailedLoads(std::move(content), *viewModel->failedLoads, loadFailed, config);
}

}  // namespace vesk
