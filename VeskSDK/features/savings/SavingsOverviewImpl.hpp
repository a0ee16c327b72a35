#pragma once
// The savings overview: under the period header, the customer's total savings with the button that manages the
// plan, a card with the plan's figures (change against last month, spendings and round-ups, budget and leftovers,
// the fixed amount) and the period's rounded-up transactions; or, for a customer without plan figures, the feature
// intro that leads to the plan setup. It opens the plan setup, the full list of rounded-up transactions and the
// detail of a tapped transaction as sheets, and reports a saved plan to the host (or in a toast).
//
// A plan load that got no answer shows the empty state, not the intro: the customer may well have a plan.
// Hosts get the screen from VeskSDKManager::SavingsComponent.
#include <memory>
#include <optional>
#include <string>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "VeskSDK/features/savings/SavingsViewModel.hpp"
#include "VeskSDK/features/transactions/TransactionListViewModel.hpp"
#include "VeskSDK/ui/foundation/PageMeta.hpp"
#include "VeskSDK/ui/foundation/StateObject.hpp"
#include "VeskSDK/ui/foundation/VeskView.hpp"
#include "VeskSDK/viewmodel/OwnedWrite.hpp"
#include "VeskSDK/viewmodel/SheetChanges.hpp"
#include "VeskSDK/viewmodel/WriteShowing.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct SavingsOverviewImpl : platform::View<SavingsOverviewImpl>, VeskView<SavingsOverviewImpl> {
    SavingsOverviewImpl(std::shared_ptr<Config> config, VeskAuthCredentials credentials);

    std::string viewId = "savings";
    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    StateObject<SavingsViewModel> viewModel;
    VeskAuthCredentials credentials;
    std::shared_ptr<Config> config;

    // Screen state
    platform::State<bool> setupIsVisible{false};
    platform::State<bool> viewingAllTransactions{false};
    platform::State<bool> setupSavedSuccessfully{false};
    // The plan's write, from the customer's record of writes: a plan saved from anywhere is read again here, and its
    // outcome told here when the set-up sheet that sent it has gone and this is the newest screen over it.
    std::shared_ptr<OwnedWrite> planWrite;
    // The set-up sheet's showing, which sends the plan: it comes and goes with the sheet, and goes with the screen.
    WriteShowing setupSheet;
    platform::State<bool> planNotSaved{false};
    platform::State<bool> planUnconfirmed{false};
    platform::State<bool> loadFailed{false};
    platform::State<std::optional<std::int64_t>> transactionUpdateIndex{std::nullopt};
    platform::State<std::optional<VeskTransaction>> stagedTransactionUpdate{std::nullopt};
    // The preview sheets shown one after another, each with the list's answer mark when it went (see SheetChanges).
    platform::State<SheetShowings> previewSheets{SheetShowings{}};
    // The row whose detail sheet is open, taken whole at the tap: a reload under the sheet cannot change it.
    platform::State<std::optional<TransactionPreviewMeta>> transactionStagedForPreview{std::nullopt};

    // Derived, on every read
    // Either load runs.
    bool loading() const;
    // Loading, or the plan never loaded: a failed first load keeps the loading look, never an empty one.
    bool inLoadingLook() const;
    // The plan and the rows the reads show (what the last answer, or a failure, kept).
    std::optional<Savings> plan() const;
    const std::vector<VeskTransaction>& rows() const;

    // Actions
    void selectDates(Period dates) const;
    // A row tap: stages the row at `index` for the detail sheet, unless a detail is open.
    void rowTapped(std::size_t index) const;
    // The preview sheet went (its close control, a drag or the host).
    void previewDismissed() const;
    // The preview shown as `showing` saved a change: it goes into the row holding that transaction, unless the list
    // had a newer answer since that preview went (see SheetChanges).
    void applyStagedUpdate(std::uint64_t showing) const;
    // The plan setup saved: the host's notifier or the toast, then a reload.
    void planSaved() const;
    void announcePlanSaved() const;
    // The plan's write was not done after the set-up sheet went.
    void planNotDone(WriteOutcome outcome) const;
    // How the plan's write ended after the set-up sheet that sent it went.
    void planEnded(WriteOutcome outcome) const;

    // Sections
    platform::AnyView buildPanel(std::string icon, std::string label, double amount,
                                 std::optional<std::string> trailingText) const;
    platform::AnyView buildHeaderBlock() const;
    platform::AnyView buildFiguresBlock() const;
    // "Your savings grew 3.0% from last month": verdict, figure in the secondary colour, closing words.
    platform::AnyView buildChangeLine() const;
    platform::AnyView buildIntro() const;
    platform::AnyView buildSetupContent() const;
    platform::AnyView buildViewAllTransactionsContent() const;
    platform::AnyView buildTransactionsHeading() const;
    platform::AnyView buildTransactionRow(std::size_t index) const;
    platform::AnyView buildPlaceholderRow(int index) const;
    platform::AnyView buildOverview() const;
    platform::AnyView buildContent() const;
    platform::AnyView buildBody() const;
    platform::AnyView body() const;

private:
    PageMeta pageMeta() const { return PageMeta{viewId, credentials}; }
    platform::Color themeColor(std::string Config::Global::ColorTheme::Palette::*field) const;
    platform::AnyView rowDivider() const;
    // The set-up sheet presented over `content` while `setupIsVisible` is true.
    platform::AnyView withSetupSheet(platform::AnyView content) const;
};

// The change figure of the overview: the factor with at least one decimal and a point, then "%" ("3.0%", "-0.5%").
std::string changeFigureText(double changeFactor);

}  // namespace vesk
