#include "VeskSDK/features/savings/AllocateSavingsImpl.hpp"

#include <algorithm>

#include "VeskSDK/core/AnnounceOutcome.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/core/Money.hpp"
#include "VeskSDK/features/goals/GoalTile.hpp"
#include "VeskSDK/features/savings/SavingsNumbers.hpp"
#include "VeskSDK/ui/controls/VeskButton.hpp"
#include "VeskSDK/ui/foundation/AlertToastModifier.hpp"
#include "VeskSDK/ui/foundation/AmountView.hpp"
#include "VeskSDK/ui/foundation/AssetIcon.hpp"
#include "VeskSDK/ui/foundation/FailedLoadNotice.hpp"
#include "VeskSDK/ui/foundation/MockData.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "VeskSDK/ui/foundation/Shimmer.hpp"
#include "VeskSDK/ui/foundation/TransactionSheetHeader.hpp"
#include "VeskSDK/ui/foundation/VeskCard.hpp"
#include "VeskSDK/ui/foundation/VeskTapLogger.hpp"
#include "VeskSDK/ui/foundation/WriteFailureToast.hpp"
#include "VeskSDK/viewmodel/WriteRecord.hpp"
#include "platform/runtime/MainQueue.hpp"
#include "platform/ui/LazyStack.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Shapes.hpp"
#include "platform/ui/Spacer.hpp"
#include "platform/ui/Stack.hpp"
#include "platform/ui/Text.hpp"

namespace vesk {
namespace {

using platform::AnyView;
using platform::Edges;

const platform::FlexibleFrame fullWidth{.maxWidth = platform::infinity};

platform::Task<void> runLoadMore(AllocateSavingsImpl screen) { co_await screen.loadMoreData(); }

platform::Task<void> runReadAgain(std::shared_ptr<AllocateSavingsViewModel> model) { co_await model->getGoalData(); }

// The words of the allocation, for the host's notifier when no screen is there to tell it.
WriteAnnouncement allocationWords() {
    return {.doneMessage = tr("vesk_sdk_str_money_allocated_successfully"),
            .refusedMessage = tr("vesk_sdk_str_network_request_failed")};
}

}  // namespace

AllocateSavingsImpl::AllocateSavingsImpl(std::shared_ptr<Config> config, VeskAuthCredentials credentials,
                                         bool isEmbedded, std::function<void()> onDismiss,
                                         std::function<void()> onSuccess, std::optional<Period> dateFilter,
                                         PageMeta parentMeta, std::shared_ptr<OwnedWrite> allocation)
    : viewModel([credentials, dateFilter] { return AllocateSavingsViewModel::make(credentials, dateFilter); }),
      credentials(std::move(credentials)),
      config(std::move(config)),
      onDismiss(std::move(onDismiss)),
      onSuccess(std::move(onSuccess)),
      isEmbedded(isEmbedded),
      parentMeta(std::move(parentMeta)),
      allocation(allocation ? std::move(allocation)
                            : WriteRecord::shared().write(this->credentials, WriteKey::savingsAllocation())) {}

// ------------------------------------------------------------------------------------------ derived

bool AllocateSavingsImpl::loadingLook() const {
    // Only a first page that arrived is an answer: loading or failed, the list keeps its loading look, as it does
    // while an allocation is on its way.
    // The shares are worked out of the savings: no row is drawn from savings never read.
    return !viewModel->goals->loaded() || viewModel->loading || viewModel->savings->placeholder();
}

bool AllocateSavingsImpl::canSave() const {
    // An allocation hands out the savings read over the goals read: both must be answers the customer saw.
    return viewModel->goals->loaded() && viewModel->savings->loaded() && !viewModel->loading &&
           !allocation->onItsWay();
}

bool AllocateSavingsImpl::readsAgain() const {
    return (viewModel->goals->failed() || viewModel->savings->failed()) && !viewModel->goals->loading() &&
           !viewModel->savings->loading() && !viewModel->loading && !allocation->onItsWay();
}

std::vector<Goal> AllocateSavingsImpl::goals() const {
    if (loadingLook()) return {};
    return viewModel->goals.rows();
}

std::optional<double> AllocateSavingsImpl::equalShare() const {
    const std::optional<Savings>* answer = viewModel->savings->answer();
    if (!answer || !*answer) return std::nullopt;
    const Savings& plan = **answer;
    if (!plan.values || !plan.values->savings) return std::nullopt;
    const double total = *plan.values->savings;
    if (!(total > 0)) return std::nullopt;
    const double divisor = viewModel->totalGoalCount->has_value() ? double(**viewModel->totalGoalCount) : 1.0;
    return total / divisor;
}

std::optional<double> AllocateSavingsImpl::equalAmount(const Goal& goal, std::optional<double> share) {
    if (!goal.id || !share) return std::nullopt;
    const Money need = Money::of(goal.totalAmount.value_or(0)) - Money::of(goal.savedAmount.value_or(0));
    // A goal saved past its target needs nothing more.
    return std::max(Money(), std::min(need, Money::of(*share))).value();
}

std::map<std::int64_t, double> AllocateSavingsImpl::equalDistribution() const {
    std::map<std::int64_t, double> amounts;
    const std::optional<double> share = equalShare();
    if (!share) return amounts;
    for (const Goal& goal : goals())
        if (auto amount = equalAmount(goal, share)) amounts.insert_or_assign(*goal.id, *amount);
    return amounts;
}

std::optional<double> AllocateSavingsImpl::editValue(const Goal& goal, std::optional<double> share) const {
    if (allocationType.get() != SavingAllocationType::percentage) return equalAmount(goal, share);
    if (!goal.id) return std::nullopt;
    const auto& shares = percentDistribution.get();
    const auto found = shares.find(*goal.id);
    return found == shares.end() ? std::nullopt : std::optional<double>(found->second);
}

// ------------------------------------------------------------------------------------------ actions

platform::Task<void> AllocateSavingsImpl::loadMoreData() const {
    auto model = viewModel.wrappedValue();
    co_await platform::onMain();
    if (model->goals.busy()) co_return;
    co_await model->getGoals(true);
}

void AllocateSavingsImpl::save() const {
    // Begun on the tap itself: a second tap before `loading` is up must not hand out the savings twice. Nothing is
    // sent over goals or savings that were not read.
    auto model = viewModel.wrappedValue();
    if (readsAgain()) {
        runReadAgain(model).detach();
        return;
    }
    if (!canSave()) return;
    // After an allocation nobody could decide, the goals are read first (`allocating`).
    takeTap(allocating()).detach();
}

WriteTap<std::vector<Goal>> AllocateSavingsImpl::allocating() const {
    const AllocateSavingsImpl sheet = *this;
    auto model = viewModel.wrappedValue();
    const SavingAllocationType mode = allocationType.get();
    const std::map<std::int64_t, double> shares = percentDistribution.get();
    return WriteTap<std::vector<Goal>>{
        .write = allocation.object(),
        .from = sendsFrom(),
        .sent = allocationSent(mode, shares),
        .over = model->allocationReads(mode, shares),
        .send = [model, mode, shares](SentOver over) { return model->allocateOver(mode, shares, std::move(over)); },
        .words =
            {
                .here = [sheet](const Written<std::vector<Goal>>& told) { sheet.toldHere(told.outcome, true); },
                .host = allocationWords(),
                .answered =
                    [model](const Written<std::vector<Goal>>& answer) {
                        // The savings may have moved: Save waits for the savings and goals read again.
                        if (answer.unconfirmed()) runReadAgain(model).detach();
                    },
                .foundMade = [sheet](bool asSent) { return sheet.foundMade(asSent); },
            },
    };
}

platform::Task<void> AllocateSavingsImpl::foundMade(bool asSent) const {
    // The savings moved: Save waits for the savings and goals read again.
    runReadAgain(viewModel.wrappedValue()).detach();
    if (asSent) return stepDone();
    const AllocateSavingsImpl sheet = *this;
    allocation->tell(WriteOutcome::done, [sheet] { sheet.toldHere(WriteOutcome::done, false); }, allocationWords());
    return stepDone();
}

void AllocateSavingsImpl::toldHere(WriteOutcome outcome, bool asShown) const {
    if (outcome != WriteOutcome::done) {
        const auto failed = saveFailed;
        const auto unconfirmed = saveUnconfirmed;
        announceWrite(outcome, {.refusedMessage = tr("vesk_sdk_str_network_request_failed"),
                                .showRefused = [failed] { failed.set(true); },
                                .showUnconfirmed = [unconfirmed] { unconfirmed.set(true); }});
        return;
    }
    // The owner tells a done allocation on its own screen; the sheet closes unless it holds shares not sent.
    if (onSuccess) onSuccess();
    if (asShown && onDismiss) onDismiss();
}

void AllocateSavingsImpl::edit(const Goal& goal, bool up) const {
    if (!goal.id || loadingLook() || allocation->onItsWay()) return;
    std::map<std::int64_t, double> shares = percentDistribution.get();
    const auto found = shares.find(*goal.id);
    const double current = found == shares.end() ? 0 : found->second;
    const double left = percentLeft.get();
    if (up) {
        if (left < incrementPortion) return;
        shares[*goal.id] = roundedToHundredths(current + incrementPortion);
        percentDistribution.set(std::move(shares));
        percentLeft.set(roundedToHundredths(left - incrementPortion));
    } else {
        if (!(current >= incrementPortion)) return;
        shares[*goal.id] = roundedToHundredths(current - incrementPortion);
        percentDistribution.set(std::move(shares));
        percentLeft.set(roundedToHundredths(left + incrementPortion));
    }
}

void AllocateSavingsImpl::rowAppeared(std::optional<std::int64_t> goalId) const {
    const AllocateSavingsImpl screen = *this;
    platform::MainQueue::shared().postAfter(platform::Seconds(0.25), [screen, goalId] {
        // Rows of the loading look are no end of the list: after a failed first page they come into view without
        // the customer doing anything, and would ask for it again at once.
        if (screen.loadingLook()) return;
        const std::vector<Goal>& list = screen.viewModel->goals.rows();
        // An empty list has no last goal: only a goal without an identifier matches it.
        const std::optional<std::int64_t> lastId = list.empty() ? std::nullopt : list.back().id;
        if (goalId != lastId) return;
        runLoadMore(screen).detach();
    });
}

// ------------------------------------------------------------------------------------------ sections

AnyView AllocateSavingsImpl::buildHeader() const {
    std::function<void()> close;
    if (isEmbedded) {
        close = [dismiss = onDismiss] {
            if (dismiss) dismiss();
        };
    }
    return AnyView(TransactionSheetHeader(config, "vesk_sdk_str_allocate_your_savings", close,
                                          {.titleClearOfClose = true}))
        .padding(Edges::horizontal)
        .padding(Edges::top);
}

AnyView AllocateSavingsImpl::buildModeOption(SavingAllocationType mode) const {
    const bool equal = mode == SavingAllocationType::equal;
    const bool selected = allocationType.get() == mode;
    const auto& palette = paletteFor(*config, *colorScheme);
    const auto state = allocationType;
    const auto config = this->config;
    const std::optional<platform::Color> tint =
        selected ? std::optional<platform::Color>(paletteColor(palette.secondary)) : std::nullopt;
    const std::string icon = equal ? "vesk_sdk_asset_split" : "vesk_sdk_asset_percentage";
    const std::string label = equal ? "vesk_sdk_str_add_equally" : "vesk_sdk_str_percentages";
    AnyView option = AnyView(VeskCard(
                                 config,
                                 [config, icon, label, tint] {
                                     AnyView content = platform::HStack(
                                         platform::VerticalAlignment::center, std::nullopt,
                                         {assetIcon(icon, 24).padding(Edges::trailing, 5),
                                          // One line, shrunk to fit: a label broken mid-word reads badly.
                                          platform::Text(tr(label))
                                              .font(config->h2())
                                              .lineLimit(1)
                                              .minimumScaleFactor(0.6)});
                                     if (tint) content = content.foregroundColor(*tint);
                                     return content.frame(fullWidth);
                                 },
                                 false, selected, [state, mode] { state.set(mode); }))
                         .disabled(viewModel->loading);
    return logTap(option, viewId + (equal ? "_add_equally" : "_percentage"), parentMeta)
        .padding(equal ? Edges::trailing : Edges::leading, 8);
}

AnyView AllocateSavingsImpl::buildSummary() const {
    const auto& palette = paletteFor(*config, *colorScheme);
    const auto shown = shownRecord(*viewModel->savings);
    const double total = shown && shown->values ? shown->values->savings.value_or(0) : 0;
    AnyView amount = AnyView(AmountView(total, config->h2(), config->hint(), paletteColor(palette.foreground), true,
                                        true, std::nullopt, config))
                         .padding(Edges::vertical);
    // No figure before the savings are read.
    amount = redactedWhen(viewModel->savings->placeholder(), amount);
    if (viewModel->loading || viewModel->savings->placeholder() || viewModel->savings->loading())
        amount = readsAgainOnTap(loadingPlaceholder(amount, failedLook(*viewModel->savings)));
    return platform::VStack(
        platform::HorizontalAlignment::leading, std::nullopt,
        {platform::HStack(platform::VerticalAlignment::center, std::nullopt,
                          {platform::Text(tr("vesk_sdk_str_total_savings")).font(config->actionFont()),
                           platform::Spacer(), amount})
             .padding(Edges::bottom, 20),
         platform::HStack(platform::VerticalAlignment::center, std::nullopt,
                          {buildModeOption(SavingAllocationType::equal),
                           buildModeOption(SavingAllocationType::percentage)}),
         AnyView(platform::Divider()).padding(Edges::top, 30)});
}

AnyView AllocateSavingsImpl::placeholderTile() const {
    return readsAgainOnTap(loadingPlaceholder(GoalTile(MockData::goals().front(), config, credentials, false,
                                                       std::nullopt, std::nullopt, [](const Goal&, bool) {}, nullptr,
                                                       nullptr, std::nullopt, pageMeta()),
                                              failedLook(*viewModel->goals, *viewModel->savings)));
}

AnyView AllocateSavingsImpl::readsAgainOnTap(AnyView look) const {
    if (!readsAgain()) return look;
    const auto model = viewModel.wrappedValue();
    return look.onTapGesture([model] { runReadAgain(model).detach(); });
}

AnyView AllocateSavingsImpl::buildGoalList() const {
    const auto& model = *viewModel;
    const bool loading = loadingLook();
    // The even share is worked out once per rendering; rows are built only as they come into view and read the
    // goals from the view model then, so a rendering costs the same with a thousand goals as with twenty.
    const std::optional<double> share = equalShare();
    // The loading look is masked placeholder tiles only: no sample goal with a share shows as an answer.
    const int leading = loading ? 2 + int(MockData::goals().size()) : 0;
    const int rows = loading ? 0 : int(model.goals.rows().size());
    const int count = leading + rows + (*model.goals.loadingMore ? 2 : 0);
    const AllocateSavingsImpl screen = *this;
    const SavingAllocationType mode = allocationType.get();
    // While a load or an allocation runs the rows are placeholders (whose ids may be real goals'), and the shares
    // are being sent: no row takes a step.
    const bool inert = loading || allocation->onItsWay();
    const auto buildRow = [screen, share, leading, rows, mode, inert](int i) -> AnyView {
        if (i < leading) return screen.placeholderTile().padding(Edges::horizontal, 20);
        const std::vector<Goal>& list = screen.viewModel->goals.rows();
        const auto index = std::size_t(i - leading);
        // A later page's placeholders stand where its goals will: inset and spaced as the rows are.
        if (i >= leading + rows || index >= list.size())
            return screen.placeholderTile().padding(Edges::horizontal, 20).padding(Edges::top, 30);
        const Goal& goal = list[index];
        const std::optional<std::int64_t> id = goal.id;
        return AnyView(GoalTile(goal, screen.config, screen.credentials, true, screen.editValue(goal, share), mode,
                                [screen](const Goal& g, bool up) { screen.edit(g, up); }, nullptr, [] {},
                                "goal_tile", screen.pageMeta()))
            .disabled(inert)
            .padding(Edges::horizontal, 20)
            .padding(Edges::top, 30)
            .onAppear([screen, id] { screen.rowAppeared(id); });
    };
    // A further scroll at the end asks again for the page a failed load left owed.
    return platform::onScrollAtEnd(
        platform::LazyVStack(platform::HorizontalAlignment::center, std::nullopt, count, buildRow),
        [screen] { runLoadMore(screen).detach(); });
}

AnyView AllocateSavingsImpl::buildBody() const {
    const AllocateSavingsImpl screen = *this;
    return platform::VStack(
        platform::HorizontalAlignment::center, std::nullopt,
        {buildHeader(),
         platform::VStack(platform::HorizontalAlignment::leading, std::nullopt, {buildSummary()})
             .padding(Edges::horizontal, 20),
         logScroll(platform::ScrollView(buildGoalList()), std::nullopt, pageMeta()),
         AnyView(VeskButton("vesk_sdk_str_save", [screen] { screen.save(); }, config, !canSave() && !readsAgain(), false,
                            std::nullopt, "save_allocations", pageMeta()))
             .padding(Edges::horizontal, 20)});
}

AnyView AllocateSavingsImpl::body() const {
    const auto& palette = paletteFor(*config, *colorScheme);
    const auto config = this->config;
    AnyView screen = platform::ZStack(
        platform::Alignment::center,
        {AnyView(platform::Rectangle().fill(paletteColor(palette.background))).ignoresSafeArea(), buildBody()});
    screen = toast(screen, saveFailed.binding(), 2.0, true, 0,
                   [config] { return AlertToast(tr("vesk_sdk_str_network_request_failed"), config, true); });
    screen = toast(screen, saveUnconfirmed.binding(), 2.0, true, 0,
                   [config] { return AlertToast(tr("vesk_sdk_str_outcome_unconfirmed"), config, true); });
    const AllocateSavingsImpl sheet = *this;
    const auto model = viewModel.wrappedValue();
    // Savings allocated from another showing moved money: the savings and goals are read again (this sheet's own
    // allocation closes it, or reads them with it).
    return announcingFailedLoads(std::move(screen), *viewModel->failedLoads, loadFailed, config)
        .foregroundColor(paletteColor(palette.foreground))
        .onAppear([sheet] { sheet.showing.open(); })
        .onDisappear([sheet] { sheet.showing.close(); })
        .onReceive(allocation->ends(WriteListening::readsOnly), [sheet, model](const WriteEnded& ended) {
            if (ended.readsAgain() && !sheet.sentHere(ended)) runReadAgain(model).detach();
        });
}

}  // namespace vesk
