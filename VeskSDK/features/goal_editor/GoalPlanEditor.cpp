/*
 * Builds the plan editor: a title, then one card for a plan by date and one for a plan by monthly
 * amount. Tapping an inactive card runs selectPlan, which opens that card through `planType`,
 * calls `onPlanChosen`, writes the plan's rule into the bound goal and reports the tap. Only the
 * open card shows fields. The amount fields parse their text into the goal on each edit, while the
 * deadline field is a button that closes the keyboard and calls `onDeadlineTap`. Error texts are
 * worked out from the goal on every build.
 */
#include "VeskSDK/features/goal_editor/GoalPlanEditor.hpp"

#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/ui/foundation/AnalyticsEvent.hpp"
#include "VeskSDK/ui/foundation/Keyboard.hpp"
#include "VeskSDK/ui/foundation/VeskCard.hpp"
#include "VeskSDK/ui/input/VeskTextField.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Group.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Shapes.hpp"
#include "platform/ui/Spacer.hpp"
#include "platform/ui/Stack.hpp"
#include "platform/ui/Text.hpp"

namespace vesk {
namespace {

using platform::AnyView;
using platform::Edges;

// Whole literals: the kit's string-table check reads the keys out of the source.
constexpr const char* dateDescriptionKey =
    "vesk_sdk_str_set_a_deadline_and_we_will_calculate_how_much_you_need_to_pay/month";
constexpr const char* amountDescriptionKey =
    "vesk_sdk_str_set_the_amount_you_want_to_pay/month_&_we_will_calculate_when_will_you_achieve_your_goal";

// A frame that stretches to the full width and keeps its content at the leading edge; the title
// uses it.
const platform::FlexibleFrame fullWidthLeading{.maxWidth = platform::infinity, .alignment = platform::Alignment::leading};

}  // namespace

// ------------------------------------------------------------------------------------------ actions

void GoalPlanEditor::report(const std::string& event) const {
    // Every event goes out under the owner's `viewId` and `eventContext`, with an empty value.
    reportEvent(makeEvent(event, viewId, eventContext, AnalyticsValue()));
}

void GoalPlanEditor::selectPlan(PlanType plan) const {
    // The card opens before anything else changes. `onPlanChosen` then runs while the goal still
    // holds the old rule, as the parts promise; the plan stage uses it to hide errors.
    planType.set(plan);
    if (onPlanChosen) onPlanChosen();
    // The binding holds the whole goal, so the goal is copied, its rule changed, and the copy
    // written back.
    Goal changed = goal.get();
    changed.rule = std::string(goalRule(plan));
    goal.set(changed);
    report(plan == PlanType::date ? "set_date_tapped" : "set_amount_per_month_tapped");
}

void GoalPlanEditor::tapDeadline() const {
    // The keyboard closes before the owner is called, as `onDeadlineTap` is promised.
    resignFirstResponder();
    if (onDeadlineTap) onDeadlineTap();
    report("choose_date_tapped");
}

void GoalPlanEditor::totalAmountEdited() const {
    Goal changed = goal.get();
    // The text comes from the binding, not from the edit callback, whose argument `amountField`
    // drops.
    changed.totalAmount = amountFromText(totalAmount.get());
    goal.set(changed);
}

void GoalPlanEditor::amountPerMonthEdited() const {
    Goal changed = goal.get();
    changed.amountPerMonth = amountFromText(amountPerMonth.get());
    goal.set(changed);
}

// ------------------------------------------------------------------------------------------ derived

std::optional<std::string> GoalPlanEditor::totalAmountError(PlanType card) const {
    const Goal current = goal.get();
    // Example: with errors shown, the date plan's rule and no total, the date card gets the
    // localized key; the amount card gets nothing, because the rule is not its own.
    if (!showErrors || current.rule != goalRule(card) || current.totalAmount) return std::nullopt;
    // The amount card's text is a plain English text, not a key: hosts translate it under that very text.
    return card == PlanType::date ? tr("vesk_sdk_str_provide_goal_amount") : std::string("Provide a goal amount");
}

std::optional<std::string> GoalPlanEditor::amountPerMonthError() const {
    const Goal current = goal.get();
    // Shown only with errors on, the rule "by_amount" and no amount per month.
    if (!showErrors || current.rule != "by_amount" || current.amountPerMonth) return std::nullopt;
    return std::string("Provide a amount per month");
}

std::optional<std::string> GoalPlanEditor::deadlineError() const {
    const Goal current = goal.get();
    // Shown only with errors on, the rule "by_date" and no deadline.
    if (!showErrors || current.rule != "by_date" || current.deadline) return std::nullopt;
    return tr("vesk_sdk_str_please_set_deadline");
}

// ------------------------------------------------------------------------------------------ views

AnyView GoalPlanEditor::amountField(std::string labelKey, platform::Binding<std::string> text,
                                    std::optional<std::string> error, std::function<void()> edited,
                                    std::string viewLabel) const {
    // The error goes in as a constant binding, so it is worked out again on each build. The change
    // handler ignores the typed text and runs `edited`, which reads the text binding.
    return VeskTextField(config, tr(labelKey), std::nullopt, std::nullopt, tr("vesk_sdk_str_aed"), std::move(text),
                         platform::Binding<std::optional<std::string>>::constant(std::move(error)), nullptr, nullptr,
                         [edited](const std::string&) { edited(); }, true, false, std::move(viewLabel), fieldsMeta)
        .padding(Edges::top, 16);
}

AnyView GoalPlanEditor::deadlineField() const {
    // The button's action may run after this call returns, so it captures a copy of the editor,
    // which carries the same bindings.
    const GoalPlanEditor self = *this;
    const std::string shown = dateString.get();
    // The field shows `dateString` and cannot be typed in. Hit testing is off, so every tap on it
    // reaches the surrounding button.
    AnyView field = VeskTextField(config, tr("vesk_sdk_str_choose_date"), shown,
                                  config->global->assets->getCalendar(), std::nullopt, dateString,
                                  platform::Binding<std::optional<std::string>>::constant(deadlineError()), nullptr,
                                  nullptr, nullptr, false, false, deadlineViewLabel, fieldsMeta)
                        .disabled(true)
                        // The field only shows the month: the whole rectangle is the button's.
                        .allowsHitTesting(false);
    // The rectangle content shape makes the whole frame tappable, blank space included.
    return AnyView(platform::Button([self] { self.tapDeadline(); },
                                    field.contentShape(platform::AnyShape(platform::Rectangle()))))
        .padding(Edges::top, 16);
}

AnyView GoalPlanEditor::cardContent(PlanType plan) const {
    const GoalPlanEditor self = *this;
    const bool isDate = plan == PlanType::date;
    // The host may replace the calendar by name; the coins are always the kit's own.
    AnyView image = (isDate ? Config::loadImage(config->global->assets->getCalendar(), Config::resourceBundle())
                            : Config::loadKitImage("vesk_sdk_asset_coins"))
                        .renderingMode(platform::Image::RenderingMode::template_);
    // Every card has a header row (icon, title, spacer) and a description, whether it is open or
    // not.
    std::vector<AnyView> rows{
        platform::HStack(platform::VerticalAlignment::center,
                         {image.foregroundColor(platform::Color::gray),
                          platform::Text(tr(isDate ? "vesk_sdk_str_set_date" : "vesk_sdk_str_set_amount_per_month"))
                              .font(config->h2()),
                          platform::Spacer()})
            .padding(Edges::bottom, 8),
        platform::Text(tr(isDate ? dateDescriptionKey : amountDescriptionKey))
            .font(config->body())
            .fixedSize(false, true),
    };
    // Only the card that matches `planType` opens. With no plan chosen, both cards show just their
    // header and description.
    if (planType.get() == plan) {
        rows.push_back(platform::Divider().padding(Edges::top, 16));
        // Both plans ask for the total, each with the error worked out for its own card.
        rows.push_back(amountField("vesk_sdk_str_enter_amount", totalAmount, totalAmountError(plan),
                                   [self] { self.totalAmountEdited(); }, "goal_amount"));
        // Under the total, the date card adds the deadline button and the amount card adds the
        // monthly amount field.
        if (isDate) {
            rows.push_back(deadlineField());
        } else {
            rows.push_back(amountField("vesk_sdk_str_enter_amount_per_month", amountPerMonth, amountPerMonthError(),
                                       [self] { self.amountPerMonthEdited(); }, "amount_per_month"));
        }
    }
    // `centeredCards` sets both the stack's alignment and the frame's; the plan stage passes
    // false.
    const auto alignment = centeredCards ? platform::HorizontalAlignment::center : platform::HorizontalAlignment::leading;
    return platform::VStack(alignment, std::move(rows))
        .frame(platform::FlexibleFrame{.maxWidth = platform::infinity,
                                       .alignment = centeredCards ? platform::Alignment::center
                                                                  : platform::Alignment::leading});
}

AnyView GoalPlanEditor::card(PlanType plan) const {
    const GoalPlanEditor self = *this;
    const bool active = planType.get() == plan;
    std::function<void()> onTap;
    // The open card gets no tap handler, so tapping it again does not re-select it, report the tap
    // or call `onPlanChosen`.
    if (!active) onTap = [self, plan] { self.selectPlan(plan); };
    return VeskCard(config, [self, plan] { return self.cardContent(plan); }, false, active, onTap)
        .padding(Edges::horizontal, 20);
}

// The title sits above the date card, which sits above the amount card; every part shares the
// 20-point horizontal inset.
AnyView GoalPlanEditor::body() const {
    return platform::VStack(platform::HorizontalAlignment::leading,
                            {
                                platform::Text(tr("vesk_sdk_str_choose_goal_plan"))
                                    .font(config->h1())
                                    .frame(fullWidthLeading)
                                    .padding(Edges::bottom, 16)
                                    .padding(Edges::horizontal, 20),
                                card(PlanType::date),
                                card(PlanType::amount),
                            });
}

}  // namespace vesk
