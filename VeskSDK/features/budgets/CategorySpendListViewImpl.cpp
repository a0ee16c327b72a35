#include "VeskSDK/features/budgets/CategorySpendListViewImpl.hpp"

#include "VeskSDK/core/AnnounceOutcome.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/core/Money.hpp"
#include "VeskSDK/features/budgets/BudgetOutcome.hpp"
#include "VeskSDK/features/budgets/BudgetTile.hpp"
#include "VeskSDK/features/transactions/TransactionListViewImpl.hpp"
#include "VeskSDK/model/CategoryBudget.hpp"
#include "VeskSDK/ui/controls/VeskActionButton.hpp"
#include "VeskSDK/ui/controls/VeskButton.hpp"
#include "VeskSDK/ui/foundation/AlertToast.hpp"
#include "VeskSDK/ui/foundation/AlertToastModifier.hpp"
#include "VeskSDK/ui/foundation/AmountView.hpp"
#include "VeskSDK/ui/foundation/EmptyState.hpp"
#include "VeskSDK/ui/foundation/FailedLoadNotice.hpp"
#include "VeskSDK/ui/foundation/LayoutDirection.hpp"
#include "VeskSDK/ui/foundation/MockData.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "VeskSDK/ui/foundation/Shimmer.hpp"
#include "VeskSDK/ui/foundation/VeskTapLogger.hpp"
#include "VeskSDK/viewmodel/WriteRecord.hpp"
#include "platform/ui/LazyStack.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Spacer.hpp"
#include "platform/ui/Stack.hpp"
#include "platform/ui/Text.hpp"

namespace vesk {
namespace {

using platform::AnyView;

// The words of the budgets' save, for the host's notifier when no screen is there to tell it.
WriteAnnouncement budgetsWords() {
    return {.doneMessage = tr("vesk_sdk_str_budgets_updated_successfully"),
            .refusedMessage = tr("vesk_sdk_str_budgets_not_updated")};
}

platform::Task<void> runReload(std::shared_ptr<CategorySpendListViewModel> model, std::optional<Period> period) {
    co_await model->reload(std::move(period));
}

}  // namespace

CategorySpendListViewImpl::CategorySpendListViewImpl(std::shared_ptr<Config> config, VeskAuthCredentials credentials,
                                                     std::optional<Period> dateFilter,
                                                     std::function<void(WriteOutcome)> onUpdate,
                                                     std::function<void()> onEditFailed,
                                                     std::optional<PageMeta> parentMeta)
    : viewModel([credentials, dateFilter] { return CategorySpendListViewModel::make(credentials, dateFilter); }),
      credentials(std::move(credentials)),
      config(std::move(config)),
      parentMeta(std::move(parentMeta)),
      onUpdate(std::move(onUpdate)),
      onEditFailed(std::move(onEditFailed)),
      dateFilter(std::move(dateFilter)),
      budgetsWrite(WriteRecord::shared().write(this->credentials, WriteKey::categoryBudgets())),
      monthlyBudget(WriteRecord::shared().write(this->credentials, WriteKey::monthlyBudget())) {}

// ------------------------------------------------------------------------------------------ derived

std::vector<CategoryBudgetSpend> CategorySpendListViewImpl::budgetSpendList() const {
    // Before any answer the loading look stands over sample rows.
    if (viewModel->categoryBudgetSpend->placeholder()) return MockData::categoryBudgets();
    std::vector<CategoryBudgetSpend> shown;
    const bool editing = inEditMode.get();
    for (const CategoryBudgetSpend& record : shownRows(*viewModel->categoryBudgetSpend))
        if (editing || record.budgetedAmount > 0) shown.push_back(record);
    return shown;
}

double CategorySpendListViewImpl::budget() const {
    const auto summary = shownRecord(*viewModel->budgetSummary);
    return summary ? summary->budgetedAmount : 0;
}

const std::shared_ptr<OwnedWrite>& CategorySpendListViewImpl::budgetsSave() const {
    return budgetsWrite.object();
}

bool CategorySpendListViewImpl::editable() const {
    // After a save nobody could decide too: Save reads the budgets again before it sends what is staged, and finding
    // the earlier budgets saved, keeps the steps taken since (a list shown since holds none of that save's).
    return editOpens();
}

bool CategorySpendListViewImpl::editOpens() const {
    // Unsettled too: the edit mode is where Save reads the budgets again.
    return viewModel->categoryBudgetSpend->loaded() && viewModel->budgetSummary->loaded() &&
           !budgetsSave()->onItsWay();
}

bool CategorySpendListViewImpl::savable() const {
    return budgetsSave()->unsettled() || editable();
}

double CategorySpendListViewImpl::loadedBudget(const std::string& categoryID) const {
    for (const CategoryBudgetSpend& record : shownRows(*viewModel->categoryBudgetSpend))
        if (record.categoryID == categoryID) return record.budgetedAmount;
    return 0;
}

double CategorySpendListViewImpl::initialCategoryBudgets() const {
    return sumOf(shownRows(*viewModel->categoryBudgetSpend), [](const CategoryBudgetSpend& record) {
               return record.budgetedAmount;
           }).value();
}

double CategorySpendListViewImpl::spareAmountToBudget() const {
    const Money committed = Money::of(initialCategoryBudgets()) + Money::of(amountAllocated.get());
    const Money budget = Money::of(this->budget());
    return committed >= budget ? 0 : (budget - committed).value();
}

double CategorySpendListViewImpl::step() const {
    const auto& section = config->componentSpecific->categorySpendList;
    return section ? section->categoryBudgetIncrement
                   : Config::ComponentSpecific::VKCategorySpendList{}.categoryBudgetIncrement;
}

double CategorySpendListViewImpl::currentValue(const CategoryBudgetSpend& record) const {
    const auto& staged = dirtyValues.get();
    const auto found = staged.find(record.categoryID);
    return found == staged.end() ? record.budgetedAmount : found->second;
}

BudgetUpdate CategorySpendListViewImpl::updateBody() const { return updateBody(dirtyValues.get()); }

BudgetUpdate CategorySpendListViewImpl::updateBody(const std::map<std::string, double>& staged) {
    BudgetUpdate body;
    for (const auto& [id, amount] : staged) body.budget.push_back(CategoryBudget{id, std::nullopt, amount});
    return body;
}

// ------------------------------------------------------------------------------------------ actions

void CategorySpendListViewImpl::onChangeAllocation(const CategoryBudgetSpend& record, bool increase) const {
    // Steps are taken over the budgets read: none while they or the monthly budget are loading or failed.
    if (!editable()) return;
    // In cents: a remainder of exactly one step is a step, however the amounts add up as doubles.
    const Money delta = Money::of(step());
    const Money current = Money::of(currentValue(record));
    auto stage = [&](Money value, Money change) {
        auto staged = dirtyValues.get();
        staged[record.categoryID] = value.value();
        dirtyValues.set(std::move(staged));
        amountAllocated.set((Money::of(amountAllocated.get()) + change).value());
    };
    if (increase) {
        // A remainder smaller than one step is never handed out.
        if (Money::of(spareAmountToBudget()) >= delta) {
            stage(current + delta, delta);
            return;
        }
        if (onEditFailed) {
            onEditFailed();
            return;
        }
        announceOutcome(false, tr("vesk_sdk_str_no_amount_to_allocate"), [flag = editFailed] { flag.set(true); });
        return;
    }
    if (current == Money()) return;
    if (current - delta >= Money()) {
        stage(current - delta, -delta);
    } else {
        stage(Money(), -current);
    }
}

bool CategorySpendListViewImpl::readsAgainOnEdit() const {
    const auto& spend = *viewModel->categoryBudgetSpend;
    const auto& summary = *viewModel->budgetSummary;
    return (spend.failed() || summary.failed()) && !spend.loading() && !summary.loading() && !budgetsSave()->onItsWay();
}

void CategorySpendListViewImpl::edit() const {
    // Budgets that could not be read are not edited: Edit reads them again.
    if (readsAgainOnEdit()) {
        runReload(viewModel.wrappedValue(), std::nullopt).detach();
        return;
    }
    if (editOpens()) inEditMode.set(true);
}

void CategorySpendListViewImpl::cancel() const { inEditMode.set(false); }

void CategorySpendListViewImpl::save() const {
    const bool unsettled = budgetsSave()->unsettled();
    // Held back by budgets that could not be read: they are read again (after a save nobody could decide, beside the
    // tap's read that decides it, which sends nothing over rows not read).
    if (readsAgainOnEdit()) {
        runReload(viewModel.wrappedValue(), std::nullopt).detach();
        if (!unsettled) return;
    } else if (!savable()) {
        return;
    }
    std::optional<std::map<std::string, double>> changed;
    if (editOpens()) changed = changedBudgets();
    if (!unsettled && changed && changed->empty()) {
        inEditMode.set(false);
        const auto flag = nothingChanged;
        announceOutcome(true, tr("vesk_sdk_str_budgets_unchanged"), [flag] { flag.set(true); });
        return;
    }
    // After a save nobody could decide, the tap reads the budgets first (`saving`).
    takeTap(saving(changed && !changed->empty() ? changed : std::nullopt)).detach();
}

std::map<std::string, double> CategorySpendListViewImpl::changedBudgets() const {
    // Only budgets that differ from the ones read are sent: steps taken and taken back change nothing.
    std::map<std::string, double> changed;
    for (const auto& [id, amount] : dirtyValues.get()) {
        if (Money::of(amount) != Money::of(loadedBudget(id))) changed[id] = amount;
    }
    return changed;
}

WriteTap<std::vector<CategoryBudget>> CategorySpendListViewImpl::saving(
    std::optional<std::map<std::string, double>> changed) const {
    const CategorySpendListViewImpl screen = *this;
    auto model = viewModel.wrappedValue();
    const BudgetUpdate body = changed ? updateBody(*changed) : BudgetUpdate{};
    return WriteTap<std::vector<CategoryBudget>>{
        .write = budgetsSave(),
        .from = showing.mark(),
        .sent = changed ? std::optional(sentBudgets(*changed)) : std::nullopt,
        .send = [model, body](SentOver over) { return model->updateBudgetOver(body, std::move(over)); },
        .words =
            {
                .here =
                    [screen](const Written<std::vector<CategoryBudget>>& told) {
                        screen.finishSave(told.outcome, budgetsSent(screen.budgetsSave()->sent()));
                    },
                .host = budgetsWords(),
                .foundMade = [screen](bool asSent) { return foundMade(screen, asSent); },
            },
    };
}

platform::Task<void> CategorySpendListViewImpl::foundMade(CategorySpendListViewImpl screen, bool asSent) {
    auto model = screen.viewModel.wrappedValue();
    platform::Task<void> rows = model->getCategoryBudgetSpend();
    if (!model->budgetSummary->loaded()) co_await model->getBudgetSummary();
    co_await rows;
    co_await platform::onMain();
    if (asSent) co_return;
    const std::shared_ptr<OwnedWrite> save = screen.budgetsSave();
    const std::map<std::string, double> sent = budgetsSent(save->sent());
    const bool stagedSince = screen.stagesOtherThan(sent);
    save->tell(
        WriteOutcome::done,
        [screen, sent, stagedSince] {
            if (stagedSince) {
                screen.earlierSaved(sent);
            } else {
                screen.finishSave(WriteOutcome::done, sent);
            }
        },
        budgetsWords());
}

void CategorySpendListViewImpl::dropSaved(const std::map<std::string, double>& sent) const {
    auto staged = dirtyValues.get();
    for (const auto& [id, amount] : sent) {
        const auto found = staged.find(id);
        if (found != staged.end() && Money::of(found->second) == Money::of(amount)) staged.erase(found);
    }
    Money allocated;
    for (const auto& [id, amount] : staged) allocated += Money::of(amount) - Money::of(loadedBudget(id));
    dirtyValues.set(std::move(staged));
    amountAllocated.set(allocated.value());
}

bool CategorySpendListViewImpl::stagesOtherThan(const std::map<std::string, double>& sent) const {
    for (const auto& [id, amount] : dirtyValues.get()) {
        const auto found = sent.find(id);
        if (found != sent.end() && Money::of(found->second) == Money::of(amount)) continue;
        if (Money::of(amount) != Money::of(loadedBudget(id))) return true;
    }
    return false;
}

void CategorySpendListViewImpl::told(WriteOutcome outcome) const {
    if (onUpdate) {
        onUpdate(outcome);
    } else {
        announceBudgetUpdate(outcome, updatesSuccessful, updatesFailed, updatesUnconfirmed);
    }
}

void CategorySpendListViewImpl::heard(const WriteEnded& ended) const {
    if (ended.tellIt) {
        told(ended.outcome);
        return;
    }
    // Budgets saved from another list are read here; this list's own save reads them with it.
    if (ended.readsAgain() && !showing.sent(ended)) runReload(viewModel.wrappedValue(), std::nullopt).detach();
}

void CategorySpendListViewImpl::earlierSaved(const std::map<std::string, double>& sent) const {
    dropSaved(sent);
    announceOutcome(true, tr("vesk_sdk_str_budgets_updated_with_earlier_changes"),
                    [flag = earlierBudgetsSaved] { flag.set(true); });
}

void CategorySpendListViewImpl::finishSave(WriteOutcome outcome, const std::map<std::string, double>& sent) const {
    const bool saved = outcome == WriteOutcome::done;
    // The reloaded figures hold the saved budgets now: the staged values that were sent go, or they would count
    // twice; a step taken after the save was sent stays, handing out its difference from the reloaded budget.
    if (saved) dropSaved(sent);
    if (onUpdate) {
        onUpdate(outcome);
    } else {
        announceBudgetUpdate(outcome, updatesSuccessful, updatesFailed, updatesUnconfirmed);
    }
    // Not saved, or not known to be: the staged budgets stay in edit mode, and Save, after an outcome nobody could
    // decide, reads them again before it sends anything.
    inEditMode.set(!saved);
}

void CategorySpendListViewImpl::preview(const CategoryBudgetSpend& record) const {
    if (!categoryStagedForPreview.get()) categoryStagedForPreview.set(record);
}

// ------------------------------------------------------------------------------------------ views

AnyView CategorySpendListViewImpl::header() const {
    const Palette& palette = paletteFor(*config, *colorScheme);
    const CategorySpendListViewImpl screen = *this;
    AnyView trailing;
    if (inEditMode.get()) {
        trailing = AmountView(spareAmountToBudget(), config->hint(), std::nullopt, paletteColor(palette.hint), true,
                              true, tr("vesk_sdk_str_x_left"), config);
        // What is left comes from the monthly budget: no figure before it is read.
        if (!viewModel->budgetSummary->loaded())
            trailing = loadingPlaceholder(trailing, viewModel->budgetSummary->failed());
    } else {
        trailing = VeskActionButton(
            "vesk_sdk_str_edit", [screen] { screen.edit(); }, config, !editOpens() && !readsAgainOnEdit(), std::nullopt,
            std::nullopt, "edit", pageMeta());
    }
    return platform::HStack(platform::VerticalAlignment::top,
                            {platform::VStack(platform::HorizontalAlignment::leading,
                                              {platform::Text(tr("vesk_sdk_str_categories")).font(config->h1())}),
                             platform::Spacer(), trailing})
        .padding(platform::Edges::horizontal, 20)
        .padding(platform::Edges::vertical, 22)
        .background(paletteColor(palette.background));
}

AnyView CategorySpendListViewImpl::row(const CategoryBudgetSpend& record) const {
    const CategorySpendListViewImpl screen = *this;
    const auto& staged = dirtyValues.get();
    const auto found = staged.find(record.categoryID);
    std::optional<double> editValue;
    if (found != staged.end()) editValue = found->second;
    AnyView tile = BudgetTile(
        record, config, credentials, inEditMode.get(), editValue,
        [screen](const CategoryBudgetSpend& r, bool increase) { screen.onChangeAllocation(r, increase); },
        [screen, record] { screen.preview(record); }, *viewModel->dates);
    // Rows kept from before a failed read are untouchable.
    return logTap(tile, "budget_category_tile", pageMeta(), false, record.category.name)
        .disabled(viewModel->categoryBudgetSpend->failed())
        .padding(platform::Edges::horizontal, 20);
}

AnyView CategorySpendListViewImpl::buttons() const {
    if (!inEditMode.get()) return platform::EmptyView();
    const Palette& palette = paletteFor(*config, *colorScheme);
    const CategorySpendListViewImpl screen = *this;
    const double bottom = safeAreaInsets->bottom;
    return platform::VStack(platform::HorizontalAlignment::center,
                            {VeskButton(
                                 tr("vesk_sdk_str_save"), [screen] { screen.save(); }, config,
                                 !savable() && !readsAgainOnEdit(), false, std::nullopt, "save", pageMeta())
                                 .padding(platform::Edges::vertical, 10),
                             VeskActionButton(
                                 "vesk_sdk_str_cancel", [screen] { screen.cancel(); }, config, false, std::nullopt,
                                 std::nullopt, "cancel", pageMeta())
                                 .padding(platform::Edges::vertical, 10)})
        .padding(platform::Edges::horizontal, 20)
        // Pinned to the foot of a scroll view that runs under the home indicator: the buttons stand above it, on a
        // background that reaches the window's edge.
        .padding(platform::Edges::bottom, bottom)
        .background(AnyView(platform::Rectangle().fill(paletteColor(palette.background)))
                        .ignoresSafeArea(platform::Edges::bottom));
}

AnyView CategorySpendListViewImpl::list() const {
    // Once categories are loaded the header (with Edit) shows even when none has a budget yet: that is where
    // budgets are first handed out.
    const Read<std::vector<CategoryBudgetSpend>>& rows = *viewModel->categoryBudgetSpend;
    if (!rows.placeholder() && shownRows(rows).empty()) return platform::EmptyView();
    const CategorySpendListViewImpl screen = *this;
    // Tiles are built as they come into view, so a step costs the same with 10 categories as with 500.
    AnyView stack = platform::LazyVStack(
        platform::HorizontalAlignment::center, std::nullopt,
        platform::PinnedViews::sectionHeaders | platform::PinnedViews::sectionFooters,
        header().frame({.maxWidth = platform::infinity, .alignment = platform::Alignment::leading}),
        budgetSpendList(), [](const CategoryBudgetSpend& record) { return platform::ViewID(record.categoryID); },
        [screen](const CategoryBudgetSpend& record) { return screen.row(record); }, buttons());
    return logScroll(stack, std::nullopt, parentMeta.value_or(pageMeta()));
}

AnyView CategorySpendListViewImpl::content() const {
    const Read<std::vector<CategoryBudgetSpend>>& rows = *viewModel->categoryBudgetSpend;
    // "No transactions" is an answer: only a loaded empty list shows it.
    AnyView choice =
        rows.loaded() && rows.answer()->empty()
            ? AnyView(EmptyState(config, std::nullopt, tr("vesk_sdk_str_no_transactions"),
                                 tr("vesk_sdk_str_please_change_the_date_or_your_filters"),
                                 tr("vesk_sdk_str_change_filters"), "change_filters", nullptr, true, pageMeta()))
            : list();
    AnyView column = platform::VStack(platform::HorizontalAlignment::leading, {choice});
    // What holds Edit, or Save, back after a failed read reads again when tapped: a tap anywhere on it, the held
    // controls' own included (a disabled control swallows its tap).
    const auto model = viewModel.wrappedValue();
    const auto readsAgain = [model](AnyView held) {
        return held.simultaneousGesture(
            platform::TapGesture{.onEnded = [model] { runReload(model, std::nullopt).detach(); }});
    };
    // Loading, or failed before any answer: the loading look. Failed after an answer: the rows kept, untouchable.
    if (rows.loading() || rows.placeholder()) {
        AnyView look = loadingPlaceholder(column, failedLook(rows));
        return failedLook(rows) && !budgetsSave()->onItsWay() ? readsAgain(look) : look;
    }
    if (!rows.failed()) return column;
    // After a save nobody could decide, Save stays live over the kept rows: it reads the budgets again.
    return budgetsSave()->unsettled() ? column : readsAgain(column.disabled(true));
}

AnyView CategorySpendListViewImpl::previewSheet(const CategoryBudgetSpend& record) const {
    const CategorySpendListViewImpl screen = *this;
    const std::string id = record.categoryID;
    AnyView list = TransactionListViewImpl(config, credentials, *viewModel->dates, false, std::nullopt, true, false,
                                           true, true, std::nullopt, {id}, std::nullopt, std::nullopt, [screen, id] {
                                               screen.categoryStagedForPreview.set(std::nullopt);
                                               screen.reportModalTappedClose("category_transaction", id);
                                           });
    return layoutDirectionality(
        platform::VStack(platform::HorizontalAlignment::center, {list})
            .onAppear([screen, id] { screen.reportModalLaunched("category_transaction", id); })
            .onDisappear([screen, id] { screen.reportModalClosed("category_transaction", id); }));
}

AnyView CategorySpendListViewImpl::body() const {
    const CategorySpendListViewImpl screen = *this;
    auto model = viewModel.wrappedValue();
    AnyView shown = content();
    if (!parentMeta) shown = platform::ScrollView(shown);
    AnyView layered = platform::ZStack({shown})
                          .sheet(categoryStagedForPreview.binding(),
                                 [screen](const CategoryBudgetSpend& record) { return screen.previewSheet(record); })
                          .onChange(dateFilter,
                                    [screen, model](const std::optional<Period>& period) {
                                        // Staged values were steps from the old period's figures.
                                        screen.dirtyValues.set({});
                                        screen.amountAllocated.set(0);
                                        runReload(model, period).detach();
                                    });
    layered = outcomeToast(layered, updatesSuccessful, "vesk_sdk_str_budgets_updated_successfully", false, config);
    layered = outcomeToast(layered, updatesFailed, "vesk_sdk_str_budgets_not_updated", true, config);
    layered = outcomeToast(layered, updatesUnconfirmed, "vesk_sdk_str_outcome_unconfirmed", true, config);
    layered = outcomeToast(layered, editFailed, "vesk_sdk_str_no_amount_to_allocate", true, config);
    layered = outcomeToast(layered, nothingChanged, "vesk_sdk_str_budgets_unchanged", false, config);
    layered = outcomeToast(layered, earlierBudgetsSaved, "vesk_sdk_str_budgets_updated_with_earlier_changes", false,
                           config);
    layered = layered.onReceive(budgetsSave()->ends(), [screen](const WriteEnded& ended) { screen.heard(ended); })
                  // The monthly budget, set from anywhere, is what the steps hand out: it is read again.
                  .onReceive(monthlyBudget->ends(WriteListening::readsOnly),
                             [model](const WriteEnded& ended) {
                                 if (ended.readsAgain()) runReload(model, std::nullopt).detach();
                             })
                  .onAppear([screen] { screen.showing.open(); })
                  .onDisappear([screen] { screen.showing.close(); });
    return announcingFailedLoads(std::move(layered), *model->failedLoads, loadFailed, config);
}

}  // namespace vesk
