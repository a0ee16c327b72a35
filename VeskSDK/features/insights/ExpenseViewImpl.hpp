#pragma once
// The expense screen: for the chosen period the category spend chart, the host's own view, and the period's
// spending transactions with a view-all sheet (the full list) and a detail sheet for a tapped row, whose saved
// edits are put back into the row once the sheet has gone.
//
// The screen owns one ExpenseViewModel per identity. The chart keeps its own view model per period, so the
// screen's redraws send no chart request. The detail sheet is keyed by the row's index text (as its analytics
// value is) but shows, and writes back into, the transaction that was tapped, found by its id.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "VeskSDK/features/insights/ExpenseViewModel.hpp"
#include "VeskSDK/model/VeskTransaction.hpp"
#include "VeskSDK/ui/foundation/PageMeta.hpp"
#include "VeskSDK/ui/foundation/StateObject.hpp"
#include "VeskSDK/ui/foundation/VeskView.hpp"
#include "VeskSDK/viewmodel/SheetChanges.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct ExpenseViewImpl : platform::View<ExpenseViewImpl>, VeskView<ExpenseViewImpl> {
    // `slotContent` is called once, here.
    template <class SlotContent>
        requires std::invocable<SlotContent>
    ExpenseViewImpl(std::shared_ptr<Config> config, VeskAuthCredentials credentials, SlotContent slotContent)
        : ExpenseViewImpl(std::move(config), std::move(credentials), platform::AnyView(slotContent())) {}
    ExpenseViewImpl(std::shared_ptr<Config> config, VeskAuthCredentials credentials, platform::AnyView slotContent);

    std::string viewId = "expense";
    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    StateObject<ExpenseViewModel> viewModel;
    platform::State<bool> loadFailed{false};  // the warning toast of a failed load
    VeskAuthCredentials credentials;
    std::shared_ptr<Config> config;
    platform::AnyView slotContent;

    // Screen state
    platform::State<bool> isShowingTransactionList{false};
    platform::State<std::optional<std::int64_t>> transactionUpdateIndex{std::nullopt};
    platform::State<std::optional<VeskTransaction>> stagedTransactionUpdate{std::nullopt};
    // The preview sheets shown one after another, each with the list's answer mark when it went (see SheetChanges),
    // and the showing of the one staged.
    platform::State<SheetShowings> previewSheets{SheetShowings{}};
    platform::State<std::uint64_t> previewShowing{0};
    platform::State<std::optional<std::string>> transactionIndexStagedForPreview{std::nullopt};
    // The transaction of the staged row as it was tapped; a reload does not change what the sheet shows.
    platform::State<std::optional<VeskTransaction>> transactionStagedForPreview{std::nullopt};

    // Actions
    void selectDates(const Period& dates) const;
    // Stages the row's index text and the transaction drawn there; ignored while a row is staged.
    void rowTapped(std::size_t index, const VeskTransaction& transaction) const;
    // The preview sheet went (its close control, a drag or the host).
    void previewDismissed() const;
    // The preview shown as `showing` saved a change: it goes into the row holding that transaction, unless the list
    // had a newer answer since that preview went (see SheetChanges).
    void applyStagedUpdate(std::uint64_t showing) const;

    platform::AnyView listView() const;
    platform::AnyView buildViewAllTransactionContent() const;
    platform::AnyView buildTransactionDetail(const std::string& index) const;
    platform::AnyView body() const;

private:
    PageMeta pageMeta() const { return PageMeta{viewId, credentials}; }
    platform::AnyView divider() const;
    platform::AnyView buildRows() const;
    platform::AnyView buildChart() const;
};

}  // namespace vesk
