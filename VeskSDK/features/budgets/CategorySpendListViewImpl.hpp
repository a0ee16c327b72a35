#pragma once
// The category budget list: for one period every spending category's budget as a tile, under a header with Edit.
// In edit mode the monthly budget is moved between categories in fixed steps (never handing out more than the
// part no category holds yet), every loaded category is listed, and Save sends the staged budgets in one update;
// Cancel leaves edit mode and keeps what was staged. A tap on a tile opens the category's spending in a sheet.
//
// Outcomes (saves, refused steps) go to the embedding screen's `onUpdate` / `onEditFailed` when it gives them,
// else to the host's notifiers, else to the list's own toasts. The save is the customer's, kept in the record of
// writes: a save on its way holds Save and the steps in every list over the budgets, and after a save nobody could
// decide, Save reads the budgets again before it sends anything. A save's outcome is told by the list that sent it
// while it is up, else by the newest list over the budgets, else by the host's notifier; a save done, or a monthly
// budget set, from wherever, is read again by every list. The list owns one CategorySpendListViewModel and loads
// again for another period (dropping what was staged for the old one). Embedded, it scrolls in its parent's scroll
// view; standalone (no parent page) in its own.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/Period.hpp"
#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "VeskSDK/features/budgets/CategorySpendListViewModel.hpp"
#include "VeskSDK/ui/foundation/PageMeta.hpp"
#include "VeskSDK/ui/foundation/StateObject.hpp"
#include "VeskSDK/ui/foundation/VeskView.hpp"
#include "VeskSDK/viewmodel/OwnedWrite.hpp"
#include "VeskSDK/viewmodel/WriteShowing.hpp"
#include "VeskSDK/viewmodel/WriteTap.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/ObservedObject.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct CategorySpendListViewImpl : platform::View<CategorySpendListViewImpl>, VeskView<CategorySpendListViewImpl> {
    CategorySpendListViewImpl(std::shared_ptr<Config> config, VeskAuthCredentials credentials,
                              std::optional<Period> dateFilter, std::function<void(WriteOutcome)> onUpdate,
                              std::function<void()> onEditFailed, std::optional<PageMeta> parentMeta);

    std::string viewId = "category_spend_list";
    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    platform::Environment<platform::EdgeInsets> safeAreaInsets{&platform::EnvironmentValues::safeAreaInsets};
    StateObject<CategorySpendListViewModel> viewModel;
    platform::State<bool> loadFailed{false};  // the warning toast of a failed load
    VeskAuthCredentials credentials;
    std::shared_ptr<Config> config;
    std::optional<PageMeta> parentMeta;
    std::function<void(WriteOutcome)> onUpdate;
    std::function<void()> onEditFailed;
    std::optional<Period> dateFilter;

    // Edit state
    platform::State<bool> inEditMode{false};
    platform::State<std::map<std::string, double>> dirtyValues{{}};
    platform::State<double> amountAllocated{0};
    platform::State<bool> updatesSuccessful{false};
    platform::State<bool> updatesFailed{false};
    platform::State<bool> updatesUnconfirmed{false};
    platform::State<bool> editFailed{false};
    // Save was tapped with no budget other than the one read: nothing was sent.
    platform::State<bool> nothingChanged{false};
    platform::State<std::optional<CategoryBudgetSpend>> categoryStagedForPreview{std::nullopt};
    platform::State<bool> earlierBudgetsSaved{false};
    // The budgets' save, from the customer's record of writes, and this list's showing, which sends it.
    platform::ObservedObject<OwnedWrite> budgetsWrite;
    WriteShowing showing;
    // The monthly budget's write, whose done ones the list reads again (what is left to hand out changes).
    std::shared_ptr<OwnedWrite> monthlyBudget;

    // Derived, on every read
    // The rows shown: those with a budget above 0, every loaded one in edit mode.
    std::vector<CategoryBudgetSpend> budgetSpendList() const;
    // The monthly budget; 0 until the summary is in.
    double budget() const;
    // The budgets' save. From the Save tap until its outcome a second tap sends nothing, and no step is taken
    // meanwhile.
    const std::shared_ptr<OwnedWrite>& budgetsSave() const;
    // Steps, Edit and Save act on what was read: only while the rows and the monthly budget are loaded, and no save
    // is on its way.
    bool editable() const;
    // Save takes a tap: over what was read, or, after a save nobody could decide, to read the budgets again.
    bool savable() const;
    // A category's budget as read (0 for one not read).
    double loadedBudget(const std::string& categoryID) const;
    // What the loaded categories hold between them.
    double initialCategoryBudgets() const;
    // The part of the budget that neither the loaded nor the staged budgets hold; never negative.
    double spareAmountToBudget() const;
    // The step of the stepper ("category-budget-increment", 50 without the section).
    double step() const;
    // The staged budget of a category, else its loaded one.
    double currentValue(const CategoryBudgetSpend& record) const;
    // The staged budgets as the body of an update.
    BudgetUpdate updateBody() const;
    static BudgetUpdate updateBody(const std::map<std::string, double>& staged);

    // Actions
    void onChangeAllocation(const CategoryBudgetSpend& record, bool increase) const;
    // The budgets or the monthly budget failed and nothing is on its way: Edit, or Save, reads them again.
    bool readsAgainOnEdit() const;
    void edit() const;
    // Sends the staged budgets that differ from the ones read; with none, sends nothing and says so. After a save
    // nobody could decide, reads the budgets again first and sends only when they are not saved; held back by budgets
    // that could not be read, reads them again.
    void save() const;
    // The staged budgets that differ from the ones read.
    std::map<std::string, double> changedBudgets() const;
    // The customer's save of `changed` (none: nothing to send, the tap only settles a save nobody could decide), on
    // the road of every write.
    WriteTap<std::vector<CategoryBudget>> saving(std::optional<std::map<std::string, double>> changed) const;
    // A save nobody could decide was found made by the tap's read: the rows are read again; with budgets staged since
    // (`asSent` false), it is told as earlier budgets saved, those staged staying, unsent. It waits on reads: it runs
    // on a copy of the screen of its own.
    static platform::Task<void> foundMade(CategorySpendListViewImpl screen, bool asSent);
    void cancel() const;
    void preview(const CategoryBudgetSpend& record) const;
    // After a save of `sent`: to the embedding screen, else the host, else a toast; a saved allocation ends edit mode.
    void finishSave(WriteOutcome outcome, const std::map<std::string, double>& sent) const;
    // An outcome this list tells as the newest over the budgets, of a save from a list that has gone.
    void told(WriteOutcome outcome) const;
    // What a save tells the lists over the budgets: the outcome to tell, or budgets saved elsewhere to read again.
    void heard(const WriteEnded& ended) const;
    // The budgets sent before, `sent`, were found saved while other budgets are staged since, which stay, unsent.
    void earlierSaved(const std::map<std::string, double>& sent) const;
    // Staged budgets other than `sent` that differ from the ones read.
    bool stagesOtherThan(const std::map<std::string, double>& sent) const;

    platform::AnyView body() const;

private:
    PageMeta pageMeta() const { return PageMeta{viewId, credentials}; }
    // The staged budgets `sent` go, saved: the read ones hold them now. What a step staged since hands out is
    // counted again from the read budgets.
    void dropSaved(const std::map<std::string, double>& sent) const;
    // Edit enters edit mode: the figures are read and no save is on its way.
    bool editOpens() const;
    platform::AnyView header() const;
    platform::AnyView row(const CategoryBudgetSpend& record) const;
    platform::AnyView buttons() const;
    platform::AnyView list() const;
    platform::AnyView content() const;
    platform::AnyView previewSheet(const CategoryBudgetSpend& record) const;
};

}  // namespace vesk
