/*
 * Lets the customer set or change the savings plan. The form edits a working copy of the plan held
 * by SetupSavingsViewModel (round-up step, leftovers, fixed amount with frequency, budget alert),
 * and the button sends it. The send goes through the plan's write from WriteRecord, which every
 * showing under the same credentials shares. While that write is on its way, new taps do nothing
 * and this sheet keeps its loading look, wherever the write was sent from. Outcomes come back
 * through toldHere, which either shows a toast or closes the host's sheet and calls onSuccess.
 * Writes that end elsewhere reload the plan without touching what was typed.
 */
#include "VeskSDK/features/savings/SetupSavingsImpl.hpp"

#include "VeskSDK/core/AnnounceOutcome.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/features/goals/GoalProgress.hpp"
#include "VeskSDK/ui/controls/VeskButton.hpp"
#include "VeskSDK/ui/controls/VeskChip.hpp"
#include "VeskSDK/ui/controls/VeskSwitchStyle.hpp"
#include "VeskSDK/ui/foundation/AlertToastModifier.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "VeskSDK/ui/foundation/Shimmer.hpp"
#include "VeskSDK/ui/foundation/VeskCard.hpp"
#include "VeskSDK/ui/foundation/VeskGridView.hpp"
#include "VeskSDK/ui/foundation/VeskTapLogger.hpp"
#include "VeskSDK/ui/input/DecimalFilter.hpp"
#include "VeskSDK/ui/input/VeskTextField.hpp"
#include "VeskSDK/viewmodel/WriteRecord.hpp"
#include "platform/runtime/MainQueue.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Spacer.hpp"
#include "platform/ui/Stack.hpp"
#include "platform/ui/Text.hpp"

namespace vesk {
namespace {

using platform::AnyView;
using platform::Edges;

// Lets a view take the whole width offered; used inside each card and for the plan column of the
// body.
const platform::FlexibleFrame fullWidth{.maxWidth = platform::infinity};

// A `fillForm` of false reads the plan again but leaves what the customer typed in the form. The
// model is held by value, so it lives as long as the detached task.
platform::Task<void> runLoad(std::shared_ptr<SetupSavingsViewModel> model, bool fillForm = true) {
    co_await model->getSavings(fillForm);
}

// The words of the plan's write, for the host's notifier when no screen is there to tell it.
WriteAnnouncement planWords() {
    // Used both as the host words of a tap's write and when foundMade tells an earlier plan as
    // done.
    return {.doneMessage = tr("vesk_sdk_str_plan_updated_successfully"),
            .refusedMessage = tr("vesk_sdk_str_network_request_failed")};
}

// Every choice of the list as a chip, two to a row.
template <class Item>
AnyView chipGrid(std::function<AnyView(const Item&)> chip) {
    // Items come from allCases, so every case of the choice list gets a chip. The four round-up
    // steps fill two rows.
    VeskGridView<Item> grid;
    grid.items = allCases<Item>();
    grid.columns = 2;
    grid.spacing = 16;
    grid.content = std::move(chip);
    return grid;
}

// Nothing when the plan has no config or no fixed amount. Otherwise it returns the stored
// frequency, which frequencyTapped clears to nothing when a selected chip is tapped again.
std::optional<std::string> frequencyOf(const Savings& plan) {
    if (!plan.config || !plan.config->fixedAmount) return std::nullopt;
    return plan.config->fixedAmount->frequency;
}

// Nothing when the plan has no config or no round-up; otherwise the stored factor, such as 5.0 for
// the five step.
std::optional<double> factorOf(const Savings& plan) {
    if (!plan.config || !plan.config->roundUp) return std::nullopt;
    return plan.config->roundUp->factor;
}

}  // namespace

// Without a host flag, a constant false binding stands in, so closing the sheet on success changes
// nothing. `plan` is the savings-plan write for these credentials, the one every other showing
// reads.
SetupSavingsImpl::SetupSavingsImpl(std::shared_ptr<Config> config, VeskAuthCredentials credentials,
                                   std::optional<platform::Binding<bool>> hostModalFlag,
                                   std::function<void()> onSuccess, PageMeta parentMeta)
    : parentMeta(std::move(parentMeta)),
      viewModel([credentials] { return SetupSavingsViewModel::make(credentials); }),
      credentials(std::move(credentials)),
      config(std::move(config)),
      hostModalFlag(hostModalFlag.value_or(platform::Binding<bool>::constant(false))),
      onSuccess(std::move(onSuccess)),
      plan(WriteRecord::shared().write(this->credentials, WriteKey::savingsPlan())) {}

// ------------------------------------------------------------------------------------------ validation

bool SetupSavingsImpl::fixedAmountHasValidationError() const {
    // An amount too large to send is an error with a frequency or without (it would go as none).
    return (frequencyOf(*viewModel->dirtySavings) && typedAmount(*viewModel->amount) <= 0) ||
           amountRangeError(*viewModel->amount).has_value();
}

// True as soon as an amount above zero has no frequency, without waiting for a save tap. For
// example, typing 50 and choosing no frequency turns the frequency heading to the error colour at
// once.
bool SetupSavingsImpl::frequencyHasValidationError() const {
    return typedAmount(*viewModel->amount) > 0 && !frequencyOf(*viewModel->dirtySavings);
}

// ------------------------------------------------------------------------------------------ actions

void SetupSavingsImpl::save() const {
    auto model = viewModel.wrappedValue();
    // A write on its way, from this sheet or another showing, ignores the tap rather than sending
    // a second plan.
    if (plan->onItsWay()) return;
    // After a plan nobody could decide, the tap reads the plan first (`saving`), which is then the plan it is sent over
    // when the form's own read had failed.
    if (!plan->unsettled() && !model->savings->loaded()) {
        // Saving now could overwrite a plan that could not be read; read it again instead (a failure again is
        // announced like the first one).
        if (model->savings->failed()) runLoad(model).detach();
        // While the first read still runs, the tap does nothing at all.
        return;
    }
    // Errors are shown from the first tap on, so the amount field shows its message when the check
    // below fails.
    showErrors.set(true);
    if (fixedAmountHasValidationError() || frequencyHasValidationError()) return;
    // Cleared once the form passes, so later edits show no field error until the next tap.
    showErrors.set(false);
    // Begun on the tap itself: a second tap before the view model raised `loading` must not send again.
    takeTap(saving()).detach();
}

WriteTap<Savings> SetupSavingsImpl::saving() const {
    // The closures get their own copy of the screen rather than `this`, as they run when the write
    // ends, which may be after this view value is gone.
    const SetupSavingsImpl screen = *this;
    auto model = viewModel.wrappedValue();
    return WriteTap<Savings>{
        .write = plan.object(),
        .from = sendsFrom(),
        .sent = model->planBody(),
        .send = [model](SentOver over) { return model->updateOver(std::move(over)); },
        .words =
            {
                .here = [screen](const Written<Savings>& told) { screen.toldHere(told.outcome, true); },
                .host = planWords(),
                .foundMade = [screen](bool asSent) { return screen.foundMade(asSent); },
            },
    };
}

platform::Task<void> SetupSavingsImpl::foundMade(bool asSent) const {
    // Saved is the plan sent before: when the form holds other settings since, they stay on it, for the next tap to
    // send; otherwise what the back end holds now is what the form shows next.
    runLoad(viewModel.wrappedValue(), asSent || !up()).detach();
    // Found as sent: only the reload above is needed here.
    if (asSent) return stepDone();
    const SetupSavingsImpl screen = *this;
    // Found, but not as sent: the write is told as done. Here, that is toldHere with `asShown`
    // false, which gives the earlier-changes toast and keeps the sheet open; without a screen, the
    // host gets planWords.
    plan->tell(WriteOutcome::done, [screen] { screen.toldHere(WriteOutcome::done, false); }, planWords());
    return stepDone();
}

void SetupSavingsImpl::toldHere(WriteOutcome outcome, bool asShown) const {
    if (outcome == WriteOutcome::unconfirmed) {
        // Only the flag is captured, so the closure does not point into this view value.
        const auto flag = saveUnconfirmed;
        announceWrite(outcome, {.showUnconfirmed = [flag] { flag.set(true); }});
        return;
    }
    if (outcome == WriteOutcome::refused) {
        announceFailure();
        return;
    }
    if (!asShown) {
        earlierSaved();
        return;
    }
    // Closing, not toggling, and only the showing that sent the plan: a sheet the customer swiped away meanwhile
    // stays closed, and one opened since stays open.
    hostModalFlag.set(false);
    // Runs after the sheet flag is cleared; an empty callback is skipped.
    if (onSuccess) onSuccess();
}

// A plan saved from an earlier send: the outcome is announced as a success with the
// earlier-changes words, with this sheet's toast as the way to show it. The sheet stays open, and
// the optional `onEarlierPlanSaved` hook runs.
void SetupSavingsImpl::earlierSaved() const {
    const auto flag = earlierPlanSaved;
    announceOutcome(true, tr("vesk_sdk_str_plan_updated_with_earlier_changes"), [flag] { flag.set(true); });
    if (onEarlierPlanSaved) onEarlierPlanSaved();
}

// Used for a refused write and for each change of the model's failed-load count (see body), always
// with the same network-failure words and toast.
void SetupSavingsImpl::announceFailure() const {
    const auto flag = saveFailed;
    announceOutcome(false, tr("vesk_sdk_str_network_request_failed"), [flag] { flag.set(true); });
}

// Tapping the selected step clears the round-up. Tapping another step stores its factor; for
// example, the five step stores RoundUp{5.0}.
void SetupSavingsImpl::roundUpTapped(SavingsRoundAnchor anchor, bool selected) const {
    viewModel->dirtySavings.mutate([&](Savings& plan) {
        // A plan without a config cannot take a choice, so the tap changes nothing.
        if (!plan.config) return;
        if (selected)
            plan.config->roundUp = std::nullopt;
        else
            plan.config->roundUp = RoundUp{roundAnchorMap().at(anchor)};
    });
}

// The typed amount is read before the change and stored with the frequency. For example, with 50
// typed, tapping an unselected frequency stores FixedAmount{50, its raw value}, and tapping it
// again stores FixedAmount{50, none}.
void SetupSavingsImpl::frequencyTapped(SaveFrequency frequency, bool selected) const {
    const double amount = typedAmount(*viewModel->amount);
    viewModel->dirtySavings.mutate([&](Savings& plan) {
        // As with round-ups, a plan without a config leaves the tap without effect.
        if (!plan.config) return;
        std::optional<std::string> chosen;
        if (!selected) chosen = std::string(rawValue(frequency));
        plan.config->fixedAmount = FixedAmount{amount, chosen};
    });
}

// ------------------------------------------------------------------------------------------ form

AnyView SetupSavingsImpl::card(std::function<AnyView()> content) const {
    // Each card's content is laid out leading and full width, then inset 8 points above and below
    // and 20 at the sides.
    return AnyView(VeskCard(config, [content] {
               return platform::VStack(platform::HorizontalAlignment::leading, std::nullopt, {content()})
                   .frame(fullWidth);
           }))
        .padding(Edges::vertical, 8)
        .padding(Edges::horizontal, 20);
}

// The icon is drawn as a template so that the gray colour applies; the title sits beside it with 8
// points below the row.
AnyView SetupSavingsImpl::cardHeader(const std::string& icon, AnyView title) const {
    AnyView image = AnyView(Config::loadKitImage(icon)
                                .renderingMode(platform::Image::RenderingMode::template_)
                                .scaledToFit())
                        .foregroundColor(platform::Color::gray);
    return platform::HStack(platform::VerticalAlignment::center, std::nullopt, {image, std::move(title)})
        .padding(Edges::bottom, 8);
}

// Shown only when a new plan is offered, so a customer with a plan, or whose plan read failed,
// sees no title.
AnyView SetupSavingsImpl::buildTitle() const {
    if (!offersNewPlan()) return platform::EmptyView();
    return platform::Text(tr("vesk_sdk_str_set_your_plan"))
        .font(config->h1())
        .frame({.maxWidth = platform::infinity, .alignment = platform::Alignment::leading})
        .padding(Edges::horizontal, 20)
        .padding(Edges::vertical, 8);
}

AnyView SetupSavingsImpl::buildRoundUpCard() const {
    const SetupSavingsImpl screen = *this;
    const std::optional<double> factor = factorOf(*viewModel->dirtySavings);
    const auto chip = [screen, factor](const SavingsRoundAnchor& anchor) -> AnyView {
        // The stored factor must equal a step's factor exactly. A stored factor that matches no
        // step, such as 2.0, selects no chip, and tapping any chip then sets that step.
        const bool selected = factor && *factor == roundAnchorMap().at(anchor);
        // The raw value serves as the label's localization key and is passed to the chip again
        // with the page meta.
        const std::string key(rawValue(anchor));
        return VeskChip(tr(key), [screen, anchor, selected] { screen.roundUpTapped(anchor, selected); },
                        screen.config, false, selected, std::nullopt, key, screen.pageMeta());
    };
    // Everything the card needs is copied into the closure, so it does not reach back into this
    // view value.
    return card([=, config = config] {
        return platform::VStack(
            platform::HorizontalAlignment::leading, std::nullopt,
            {screen.cardHeader("vesk_sdk_asset_round",
                               platform::HStack({platform::Text(tr("vesk_sdk_str_round_up")).font(config->h2()),
                                                 platform::Spacer()})),
             platform::Text(
                 tr("vesk_sdk_str_round_up_the_spare_change_from_your_spendings_&_choose_from_different_amounts."))
                 .font(config->body())
                 .fixedSize(false, true),
             AnyView(platform::Divider()).padding(Edges::vertical, 16),
             platform::Text(tr("vesk_sdk_str_choose_amount")).font(config->body()),
             chipGrid<SavingsRoundAnchor>(chip)});
    });
}

// The binding reads and writes the model's published switch through the member pointer. It holds
// the model by shared pointer, so it stays valid as long as the binding does.
platform::Binding<bool> SetupSavingsImpl::switchBinding(platform::Published<bool> SetupSavingsViewModel::*field,
                                                        std::string reportName) const {
    const SetupSavingsImpl screen = *this;
    auto model = viewModel.wrappedValue();
    return platform::Binding<bool>([model, field] { return ((*model).*field).get(); },
                                   [model, field, screen, reportName](const bool& value) {
                                       ((*model).*field) = value;
                                       // The tap is reported after the value is set, with the
                                       // switch's report name and its new state.
                                       screen.reportSwitchTapped(reportName, value);
                                   });
}

AnyView SetupSavingsImpl::switchRow(const char* label, platform::Published<bool> SetupSavingsViewModel::*field,
                                    const char* reportName) const {
    // The label is localized and set in the card heading font; the toggle carries the config for
    // its style.
    return toggle(platform::Text(tr(label)).font(config->h2()), switchBinding(field, reportName), config);
}

AnyView SetupSavingsImpl::buildLeftoverCard() const {
    const SetupSavingsImpl screen = *this;
    // The leftover switch sits in the card header row itself, in place of a plain title.
    return card([screen] {
        return platform::VStack(
            platform::HorizontalAlignment::leading, std::nullopt,
            {screen.cardHeader("vesk_sdk_asset_leftover",
                               screen.switchRow("vesk_sdk_str_leftover", &SetupSavingsViewModel::leftover, "leftover")),
             platform::Text(tr("vesk_sdk_str_save_any_leftovers_automatically_from_your_budget_of_the_previous_month."))
                 .font(screen.config->body())
                 .fixedSize(false, true)});
    });
}

AnyView SetupSavingsImpl::buildFixedAmountCard() const {
    const SetupSavingsImpl screen = *this;
    const std::optional<std::string> frequency = frequencyOf(*viewModel->dirtySavings);
    const auto& palette = paletteFor(*config, *colorScheme);
    // The heading turns to the error colour without waiting for a save tap, unlike the field's
    // message below.
    const platform::Color headingColor =
        paletteColor(frequencyHasValidationError() ? palette.error : palette.foreground);
    std::optional<std::string> error;
    // The amount field shows its message only after a save tap has failed the check (see save).
    if (showErrors.get() && fixedAmountHasValidationError()) error = "vesk_sdk_str_enter_fixed_amount_to_save";
    const auto chip = [screen, frequency](const SaveFrequency& item) -> AnyView {
        const std::string raw(rawValue(item));
        // Comparing with an absent frequency never matches, so no chip is selected until one is
        // stored.
        const bool selected = frequency == raw;
        // The label key is the raw value with the library's string prefix; the raw value alone is
        // passed on to the chip with the page meta.
        return VeskChip(tr("vesk_sdk_str_" + raw), [screen, item, selected] { screen.frequencyTapped(item, selected); },
                        screen.config, false, selected, std::nullopt, raw, screen.pageMeta());
    };
    // The field edits the model's amount text directly. Its error binding is a constant, rebuilt
    // on each body pass with the current message.
    AnyView field = VeskTextField(config, "vesk_sdk_str_enter_amount", std::nullopt, std::nullopt, tr("vesk_sdk_str_aed"),
                                  viewModel.binding(&SetupSavingsViewModel::amount),
                                  platform::Binding<std::optional<std::string>>::constant(error), nullptr, nullptr,
                                  nullptr, true, false, "fixed_amount", pageMeta());
    return card([screen, headingColor, chip, field] {
        const auto& config = screen.config;
        return platform::VStack(
            platform::HorizontalAlignment::leading, std::nullopt,
            {screen.cardHeader("vesk_sdk_asset_coins",
                               platform::HStack({platform::Text(tr("vesk_sdk_str_fixed_amount")).font(config->h2()),
                                                 platform::Spacer()})),
             platform::Text(tr("vesk_sdk_str_set_a_fixed_amount_to_be_deducted_every_month/week_from_your_balance."))
                 .font(config->body())
                 .fixedSize(false, true),
             AnyView(platform::Divider()).padding(Edges::top, 16), field.padding(Edges::top, 16),
             AnyView(platform::Divider()).padding(Edges::vertical, 16),
             platform::Text(tr("vesk_sdk_str_choose_frequency")).font(config->body()).foregroundColor(headingColor),
             chipGrid<SaveFrequency>(chip)});
    });
}

AnyView SetupSavingsImpl::buildBudgetAlert() const {
    const auto& palette = paletteFor(*config, *colorScheme);
    // The over-budget switch comes with a hint-coloured explanation, outside any card, at the card
    // inset of 20 points.
    return platform::VStack(
               platform::HorizontalAlignment::leading, std::nullopt,
               {switchRow("vesk_sdk_str_over_budget_alert", &SetupSavingsViewModel::budgetAlert, "budget_alert")
                    .padding(Edges::bottom, 8),
                platform::Text(
                    tr("vesk_sdk_str_notify_me_if_my_expenses_are_exceeding_the_budget_and_affecting_my_savings"))
                    .font(config->body())
                    .foregroundColor(paletteColor(palette.hint))})
        .padding(Edges::horizontal, 20);
}

AnyView SetupSavingsImpl::buildForm() const {
    // The form's order is title, round-up, leftovers, fixed amount, then a divider and the budget
    // alert.
    return platform::VStack(platform::HorizontalAlignment::center, std::nullopt,
                            {buildTitle(), buildRoundUpCard(), buildLeftoverCard(), buildFixedAmountCard(),
                             AnyView(platform::Divider()).padding(Edges::vertical, 30).padding(Edges::horizontal, 20),
                             buildBudgetAlert()});
}

// ------------------------------------------------------------------------------------------ frame

bool SetupSavingsImpl::offersNewPlan() const {
    // An answer without a plan, also while it is read again; not after a read that failed.
    const auto& read = *viewModel->savings;
    // False while nothing has answered yet, so the first load shows Save rather than Set plan
    // until an answer without a plan arrives.
    return !read.placeholder() && !read.failed() && !viewModel->shownPlan();
}

AnyView SetupSavingsImpl::buildHeader() const {
    // With a plan, the header is only the title. A new plan gets the savings icon and the
    // invitation title.
    const bool hasPlan = !offersNewPlan();
    std::vector<AnyView> children;
    if (!hasPlan) {
        children.push_back(AnyView(Config::loadKitImage("vesk_sdk_asset_savings")
                                       .renderingMode(platform::Image::RenderingMode::template_)
                                       .scaledToFit())
                               .foregroundColor(platform::Color::gray)
                               .padding(Edges::trailing, 14));
    }
    children.push_back(
        platform::Text(tr(hasPlan ? "vesk_sdk_str_manage_your_savings" : "vesk_sdk_str_lets_set_your_savings_plan"))
            .font(config->h0()));
    children.push_back(platform::Spacer());
    return platform::HStack(platform::VerticalAlignment::center, std::nullopt, std::move(children));
}

AnyView SetupSavingsImpl::body() const {
    const SetupSavingsImpl screen = *this;
    // Only an answer without a plan offers a new one: a plan that could not be read may well be there.
    const bool hasPlan = !offersNewPlan();
    // The header and the scrolled form make up the part that takes the loading look when the plan
    // cannot be read.
    AnyView plan = platform::VStack(platform::HorizontalAlignment::center, std::nullopt,
                                    {buildHeader().padding(Edges::horizontal, 20).padding(Edges::top, 30),
                                     logScroll(platform::ScrollView(buildForm()), std::nullopt, pageMeta())})
                       .frame(fullWidth);
    // A plan that could not be read is no new plan: the form keeps its loading look, so nothing is typed over a plan
    // the customer never saw; the button reads the plan again.
    if (viewModel->savings->inLoadingLook()) plan = loadingPlaceholder(plan, failedLook(*viewModel->savings));
    // The button's label and its report name both follow whether a plan is there.
    AnyView column = platform::VStack(
        platform::HorizontalAlignment::center, std::nullopt,
        {plan,
         AnyView(VeskButton(hasPlan ? "vesk_sdk_str_save" : "vesk_sdk_str_set_plan", [screen] { screen.save(); },
                            config, false, false, std::nullopt, std::string(hasPlan ? "save" : "set_plan"),
                            pageMeta()))
             .padding(Edges::horizontal, 20)
             .padding(Edges::top, 30)});
    // A plan on its way, sent from this sheet or from one shown before it, is shown as such.
    const bool planOnItsWay = this->plan->onItsWay();
    // The whole column, button included, is in its loading look while the model is busy, a plan
    // write is on its way, or the plan read runs.
    if (viewModel->loading || planOnItsWay || viewModel->savings->loading()) column = loadingPlaceholder(column);
    const auto config = this->config;
    // Each toast is raised by its own flag, set from toldHere, announceFailure or earlierSaved,
    // and lasts 2 seconds.
    column = toast(column, saveFailed.binding(), 2.0, true, 0, [config] {
        return AlertToast(tr("vesk_sdk_str_network_request_failed"), config, true);
    });
    column = toast(column, saveUnconfirmed.binding(), 2.0, true, 0, [config] {
        return AlertToast(tr("vesk_sdk_str_outcome_unconfirmed"), config, true);
    });
    column = toast(column, earlierPlanSaved.binding(), 2.0, true, 0, [config] {
        return AlertToast(tr("vesk_sdk_str_plan_updated_with_earlier_changes"), config, false);
    });
    // The model is captured for the write-end handler, which reloads the plan after a write sent
    // from another showing ends.
    const auto model = viewModel.wrappedValue();
    // A plan that could not be read is said at once, not only when the customer tries to save. A plan saved from
    // another showing is read again (the form keeps what the customer entered); this sheet's own save reads it with
    // it.
    return column.foregroundColor(paletteColor(paletteFor(*config, *colorScheme).foreground))
        .onChange(*viewModel->failedLoads, [screen](const int&) { screen.announceFailure(); })
        .onReceive(this->plan->ends(WriteListening::readsOnly),
                   [screen, model](const WriteEnded& ended) {
                       // A write this sheet sent is skipped, since foundMade already reloads the
                       // plan for it.
                       if (ended.readsAgain() && !screen.sentHere(ended)) runLoad(model, false).detach();
                   })
        .onAppear([screen] { screen.showing.open(); })
        .onDisappear([screen] { screen.showing.close(); });
}

}  // namespace vesk
