#pragma once
// The goals screen: for the screen's period, the savings card (total savings, allocation of savings to goals) and
// the goal list (status chips, date and amount ordering, one tile per goal, paging at the end), or the feature
// intro while the customer has no goal in progress. A tapped goal opens its detail in a sheet, whose changes go
// into the list as they are made (see SheetChanges) and whose deletion the screen carries out; the new-goal flow and the
// allocation open in sheets too. The creation, the allocation and the deletions are the customer's writes, kept in
// their record of writes: the screen shown again sees them on their way, every screen showing the goals reads again
// what one of them did, and the newest tells the outcome of each whose sheet has gone (its toasts, when the host has
// no notifier).
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/Period.hpp"
#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "VeskSDK/features/goal_editor/NewGoalRequests.hpp"
#include "VeskSDK/features/goals/GoalsViewModel.hpp"
#include "VeskSDK/ui/foundation/PageMeta.hpp"
#include "VeskSDK/ui/foundation/StateObject.hpp"
#include "VeskSDK/ui/foundation/VeskView.hpp"
#include "VeskSDK/viewmodel/OwnedWrite.hpp"
#include "VeskSDK/viewmodel/SheetChanges.hpp"
#include "VeskSDK/viewmodel/WriteShowing.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/OwnedObject.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

// The goal staged for the detail sheet: its id, and its row as decimal text (the sheet's analytics value).
struct GoalPreviewMeta {
    std::int64_t id = 0;
    std::string index;
    // The showing's number (see SheetShowings).
    std::uint64_t showing = 0;
    friend bool operator==(const GoalPreviewMeta&, const GoalPreviewMeta&) = default;
};

struct GoalsImpl : platform::View<GoalsImpl>, VeskView<GoalsImpl> {
    GoalsImpl(std::shared_ptr<Config> config, VeskAuthCredentials credentials, std::optional<Period> dateFilter);

    std::string viewId = "goals";
    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    StateObject<GoalsViewModel> viewModel;
    VeskAuthCredentials credentials;
    std::shared_ptr<Config> config;

    // Screen state
    platform::State<bool> allocationSheetIsVisible{false};
    platform::State<bool> newGoalSheetIsVisible{false};
    platform::State<bool> allocationSuccessful{false};
    platform::State<bool> goalDeletionSuccessful{false};
    platform::State<bool> goalDeletionFailed{false};
    platform::State<bool> writeUnconfirmed{false};  // a write whose outcome could not be confirmed
    platform::State<bool> writeRefused{false};      // a write refused after the sheet that sent it went
    // What the screen tells of a write whose sheet has gone (a goal created, money added, a goal updated, money not
    // added), when the host has no notifier.
    platform::State<std::string> toldDone{""};
    platform::State<std::string> toldFailed{""};
    // The new-goal flow's requests, which outlive its sheet; the creations in them are the customer's.
    platform::OwnedObject<NewGoalRequests> newGoalRequests;
    // The new-goal flow's showing, which sends its creations, and the allocation sheet's, which sends the allocation;
    // each comes and goes with its sheet, and goes with the screen, however that goes.
    WriteShowing newGoalFlow;
    WriteShowing allocationSheet;
    // The customer's allocation of savings, held while the screen is up.
    platform::OwnedObject<OwnedWrite> allocation;
    platform::State<bool> loadFailed{false};
    // The goals' answer mark when each detail sheet went (see SheetChanges).
    platform::State<SheetShowings> detailSheets{SheetShowings{}};
    // The goals whose detail this screen opened: money added there comes back to their rows as sheet changes.
    platform::State<std::set<std::int64_t>> detailsOpened{std::set<std::int64_t>{}};
    // Present exactly while the detail sheet is to show.
    platform::State<std::optional<GoalPreviewMeta>> goalIndexStagedForPreview{std::nullopt};

    // Derived, on every read
    // Loading, or the list's first page failed (and with it the list of the query before).
    bool loadingLook() const;
    // No goal in progress is held (never while completed goals are listed).
    bool noData() const;
    // No goal read under the current filter while its first page is on its way or failed: sample rows stand in.
    bool showsSamples() const;
    // The savings figure is above 0.
    bool hasSavings() const;
    // The rows shown: the placeholder goals while the first load of an empty list runs, else the loaded goals.
    const std::vector<Goal>& goals() const;
    // What the sort button of `key` shows: nothing while another key sorts, true ascending, false descending.
    std::optional<bool> sortState(const std::string& key) const;

    // Actions
    // The next page, unless a load runs.
    platform::Task<void> loadMoreData() const;
    void selectDates(const Period& dates) const;
    void chipTapped(bool completed) const;
    void sortTapped(const std::string& key, bool ascending) const;
    // A tile tap stages the goal the tile was drawn with (row `index`) for the detail sheet, unless one is staged
    // already: the list may have changed between the drawing and the tap.
    void tileTapped(std::size_t index, const Goal& drawn) const;
    // Every row that comes into view: the row of the last goal asks for the next page (rows of the loading look
    // ask nothing); so does every further scroll at the end of the list.
    void rowAppeared(std::size_t index) const;
    // The detail sheet went (its close control, a drag or the host).
    void detailDismissed() const;
    // The detail shown as `showing` changed `goal`: it replaces the row with the same id (see SheetChanges).
    void detailChanged(const Goal& goal, std::uint64_t showing) const;
    // The detail asked to delete the goal `id` ("Yes, delete" in its editor): the sheet closes at once, the outcome
    // is told later where the customer is (`goalWriteTold` on the screen showing the goals). After a deletion whose
    // outcome nobody could decide, the goal is read again first, and the deletion is sent only when it is still there.
    void deleteRequested(std::int64_t id) const;
    // What a write of a listed goal tells the screen: an outcome to tell (its sheet has gone: its detail, its popup or
    // editor), or a write done to read again.
    void goalWriteTold(const GoalWriteTold& told) const;
    void goalReadAgain(const GoalWriteTold& told) const;
    // What a creation or an allocation tells the screen: an outcome whose sheet has gone, told here; one done, from
    // wherever, the goals read again.
    void creationTold(const NewGoalRequests::CreationTold& told) const;
    void allocationTold(const WriteEnded& ended) const;
    // The allocation screen's outcomes: a done allocation is told, and the goals it moved money into read again.
    void allocationSucceeded() const;
    void announceAllocation() const;
    void allocationDismissed() const;
    void newGoalDismissed(bool created) const;

    platform::AnyView body() const;
    platform::AnyView buildBody() const;
    platform::AnyView buildIntro() const;
    platform::AnyView buildSavingsPart() const;
    platform::AnyView buildListSection() const;
    platform::AnyView buildNewGoalContent() const;
    platform::AnyView buildAllocationSheet() const;
    platform::AnyView buildGoalDetail(const GoalPreviewMeta& meta) const;

private:
    PageMeta pageMeta() const { return PageMeta{viewId, credentials}; }
    platform::AnyView listHeader() const;
    platform::AnyView row(std::size_t index) const;
};

}  // namespace vesk
