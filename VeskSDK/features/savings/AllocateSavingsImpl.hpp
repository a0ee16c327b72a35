#pragma once
// The allocation of the customer's savings to the goals in progress: the total saved, the choice between an even
// split (each goal capped at what it still needs) and a share per goal in steps of 5 %, the goals page by page,
// and the save. Its close button calls `onDismiss`; a successful allocation calls `onSuccess` and then `onDismiss`;
// a failed one neither, and shows the failure. Each failed read is told to the customer once.
//
// The goals screen presents it in its allocation sheet:
//
//   AllocateSavingsImpl(config, credentials, /*isEmbedded*/ true, onDismiss, onSuccess, std::nullopt,
//                       PageMeta{"goals", credentials})
//
// The allocation is the customer's, kept in their record of writes (`WriteKey::savingsAllocation`): a sheet shown
// again, from this screen or another, sees one on its way and sends nothing, and reads the savings and goals again
// once one from another showing is done.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/Period.hpp"
#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "VeskSDK/features/savings/AllocateSavingsViewModel.hpp"
#include "VeskSDK/features/savings/SavingAllocationType.hpp"
#include "VeskSDK/ui/foundation/PageMeta.hpp"
#include "VeskSDK/ui/foundation/StateObject.hpp"
#include "VeskSDK/ui/foundation/VeskComponent.hpp"
#include "VeskSDK/viewmodel/OwnedWrite.hpp"
#include "VeskSDK/viewmodel/WriteShowing.hpp"
#include "VeskSDK/viewmodel/WriteTap.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/ObservedObject.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct AllocateSavingsImpl : platform::View<AllocateSavingsImpl>, VeskComponent<AllocateSavingsImpl> {
    AllocateSavingsImpl(std::shared_ptr<Config> config, VeskAuthCredentials credentials, bool isEmbedded,
                        std::function<void()> onDismiss, std::function<void()> onSuccess,
                        std::optional<Period> dateFilter, PageMeta parentMeta,
                        std::shared_ptr<OwnedWrite> allocation = nullptr);

    std::string viewId = "goal_allocate_savings";
    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    StateObject<AllocateSavingsViewModel> viewModel;
    VeskAuthCredentials credentials;
    std::shared_ptr<Config> config;
    std::function<void()> onDismiss;
    std::function<void()> onSuccess;
    bool isEmbedded;
    PageMeta parentMeta;

    // Screen state: the mode and the shares outlive reloads, pages and mode changes.
    platform::State<SavingAllocationType> allocationType{SavingAllocationType::equal};
    static constexpr double incrementPortion = 0.05;
    platform::State<double> percentLeft{1.0};
    platform::State<std::map<std::int64_t, double>> percentDistribution{{}};
    // The customer's allocation (the record's, when none is given), and this sheet's showing, which sends it unless
    // the screen that shows the sheet gives its own (`sheetShowing`: that screen reads the goals again as the sheet
    // tells it done).
    platform::ObservedObject<OwnedWrite> allocation;
    WriteShowing showing;
    std::function<ShowingRef()> sheetShowing = nullptr;
    // The showing an allocation is sent from, and whether `ended` was sent from it.
    ShowingRef sendsFrom() const { return sheetShowing ? sheetShowing() : showing.mark(); }
    bool sentHere(const WriteEnded& ended) const {
        return sheetShowing ? ended.from && ended.from == sheetShowing() : showing.sent(ended);
    }
    platform::State<bool> saveFailed{false};
    platform::State<bool> saveUnconfirmed{false};
    // The warning toast of a failed read (savings, goals or goal types) when the host has no error notifier.
    platform::State<bool> loadFailed{false};

    // Derived, on every read
    // The first page or an allocation loads, or the first page failed (the list has no answer to show).
    bool loadingLook() const;
    // Save acts: the goals' first page and the savings are loaded, and no allocation is on its way.
    bool canSave() const;
    // Save reads again: the goals' first page or the savings failed, and nothing is on its way.
    bool readsAgain() const;
    // The loaded goals; none in the loading look.
    std::vector<Goal> goals() const;
    // Each goal's part of the savings split evenly over all goals in progress, capped at what the goal still needs
    // (never below 0). Goals without an identifier get nothing.
    std::map<std::int64_t, double> equalDistribution() const;
    // The savings divided by the number of goals in progress (1 when unknown); none without savings above 0.
    std::optional<double> equalShare() const;
    // A goal's part of the even split: the share capped at what the goal still needs, never below 0.
    static std::optional<double> equalAmount(const Goal& goal, std::optional<double> share);
    // What a row shows: its share in percentage mode, else its part of the even split.
    std::optional<double> editValue(const Goal& goal, std::optional<double> share) const;

    // Actions
    platform::Task<void> loadMoreData() const;
    // Over a failed read, reads again; after an allocation nobody could decide, reads the goals again first and
    // sends only when the money did not move.
    void save() const;
    // The customer's allocation of the savings as the sheet shows them, on the road of every write.
    WriteTap<std::vector<Goal>> allocating() const;
    // An allocation nobody could decide was found made by the tap's read: the savings and goals are read again; when
    // the customer changed the shares since it was sent (`asSent` false), it is told done, theirs staying, not sent.
    platform::Task<void> foundMade(bool asSent) const;
    // How an allocation is told on this sheet while the showing that sent it is up. Done, the sheet closes unless it
    // holds shares the customer changed since (`asShown` false).
    void toldHere(WriteOutcome outcome, bool asShown) const;
    // One 5 % step of `goal`'s share: up takes it from what is left, down gives it back.
    void edit(const Goal& goal, bool up) const;
    // After a row came into view: the next page, when it is still the last row 0.25 s later (rows of the loading
    // look ask nothing); every further scroll at the end of the list asks too.
    void rowAppeared(std::optional<std::int64_t> goalId) const;

    // Sections
    platform::AnyView buildHeader() const;
    platform::AnyView buildSummary() const;
    platform::AnyView buildModeOption(SavingAllocationType mode) const;
    platform::AnyView buildGoalList() const;
    platform::AnyView buildBody() const;
    platform::AnyView body() const;

private:
    PageMeta pageMeta() const { return PageMeta{viewId, parentMeta.credentials}; }
    platform::AnyView placeholderTile() const;
    // The failed look of a read that holds Save back reads it again when tapped, as Save does.
    platform::AnyView readsAgainOnTap(platform::AnyView look) const;
};

}  // namespace vesk
