#include "VeskSDK/features/budgets/BudgetSummaryView.hpp"

#include <cmath>

#include "VeskSDK/core/ColorUtilities.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/ui/charts/BudgetChart.hpp"
#include "VeskSDK/core/Money.hpp"
#include "VeskSDK/ui/foundation/FailedLoadNotice.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "VeskSDK/ui/foundation/Shimmer.hpp"
#include "VeskSDK/ui/foundation/SummaryText.hpp"
#include "platform/ui/Shapes.hpp"
#include "platform/ui/Spacer.hpp"
#include "platform/ui/Stack.hpp"
#include "platform/ui/Text.hpp"

namespace vesk {
namespace {

using platform::AnyView;

// What the card loads for: a new value of either part loads again.
struct LoadKey {
    std::optional<Period> dateFilter;
    int reloadKey = 0;
    friend bool operator==(const LoadKey&, const LoadKey&) = default;
};

}  // namespace

BudgetSummaryView::BudgetSummaryView(std::shared_ptr<Config> config, VeskAuthCredentials credentials,
                                     std::optional<Period> dateFilter, int reloadKey)
    : viewModel([credentials, dateFilter] { return BudgetSummaryViewModel::make(credentials, dateFilter); }),
      credentials(std::move(credentials)),
      config(std::move(config)),
      dateFilter(std::move(dateFilter)),
      reloadKey(reloadKey) {}

// ------------------------------------------------------------------------------------------ derived

BudgetSummaryView::Sentence BudgetSummaryView::sentence(const std::optional<BudgetSummary>& summary) {
    // To the cent: spending exactly the budget is within it, whatever the doubles say.
    const Money spent = Money::of(summary ? summary->spentAmount : 0);
    const Money budgeted = Money::of(summary ? summary->budgetedAmount : 0);
    const Money expectedLeft = Money::of(summary ? summary->expectedSpendValue : 0) - spent;
    const bool withinBudget = summary && spent <= budgeted;
    if (withinBudget && expectedLeft < Money()) {
        return {{"It looks like you've exceeded your expected spending. Take a moment to review your budget and "
                 "ensure you're on track."},
                true};
    }
    double amount = summary ? std::abs(expectedLeft.value()) : 0;
    bool onTrack = summary && expectedLeft >= Money();
    // Over budget, spending can still be under the expected value: that is no praise but the overspent amount.
    if (summary && !withinBudget && onTrack) {
        amount = (spent - budgeted).value();
        onTrack = false;
    }
    return {{"Your spend so far is ", laidOutMoney(asMoney(amount, "AED")),
             onTrack ? " less than you budgeted. You\u2019re on track, keep it up!" : " more than you budgeted."},
            withinBudget};
}

// ------------------------------------------------------------------------------------------ views

AnyView BudgetSummaryView::chartSlot() const {
    const Read<std::optional<BudgetSummary>>& read = *viewModel->budgetSummary;
    if (const auto summary = shownRecord(read)) {
        AnyView chart = BudgetChart(config, *summary);
        return read.loading() ? loadingPlaceholder(chart) : chart;
    }
    if (read.placeholder()) {
        BudgetChart placeholder(config, placeholderSummary());
        placeholder.redacted = true;
        return loadingPlaceholder(placeholder, failedLook(read));
    }
    return platform::EmptyView();
}

AnyView BudgetSummaryView::legend() const {
    const std::string active = paletteFor(*config, *colorScheme).active;
    const auto entry = [&](const char* key, double opacity) {
        return platform::HStack(
            platform::VerticalAlignment::center,
            {platform::Circle().fill(paletteColor(active, opacity)).frame(12, 12),
             platform::Text(tr(key)).font(config->hint()).foregroundColor(colorFromHex("#707070"))});
    };
    return platform::HStack(platform::VerticalAlignment::center,
                            {entry("vesk_sdk_str_spent", 1.0).padding(platform::Edges::trailing, 10),
                             entry("vesk_sdk_str_remaining", 0.2).padding(platform::Edges::leading, 10)});
}

AnyView BudgetSummaryView::body() const {
    const Read<std::optional<BudgetSummary>>& read = *viewModel->budgetSummary;
    auto model = viewModel.wrappedValue();
    // A sentence is drawn from an answer; before any (loading, or failed) it stands over the placeholder's figures
    // under the loading look, never as "0 AED".
    AnyView words;
    if (read.placeholder()) {
        const Sentence placeholder = sentence(placeholderSummary());
        words = loadingPlaceholder(
            SummaryText(config, placeholder.texts, 1, std::nullopt, placeholder.success).overlay(RedactedTextMask()),
            failedLook(read));
    } else {
        // A reload of the same month keeps the last figures in sight under the loading look (another month's load
        // has nothing shown: the placeholder above).
        const Sentence shown = sentence(*read.shown());
        words = SummaryText(config, shown.texts, 1, std::nullopt, shown.success);
        if (read.loading()) words = loadingPlaceholder(words);
    }
    AnyView card = platform::VStack(platform::HorizontalAlignment::center,
                                    {chartSlot(), legend(), words.padding(platform::Edges::vertical, 20)})
                       .onChange(LoadKey{dateFilter, reloadKey},
                                 [model](const LoadKey& key) { model->reload(key.dateFilter).detach(); });
    return announcingFailedLoads(std::move(card), *model->failedLoads, loadFailed, config);
}

}  // namespace vesk
