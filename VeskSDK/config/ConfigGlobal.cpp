/*
 * Reads, writes and merges the global section of the configuration: palette, typography, text and
 * search fields, buttons, cards, tiles, layout flags, the date-range button and asset names. Each
 * decode builds new objects from keys that must all be present, and each encode writes the same
 * keys in the same order. Merge copies a decoded host section into the default objects in one of
 * two ways. Flat records are overwritten whole by assignment, while records that hold other
 * records keep their child objects and merge into them, so pointers already taken to a default
 * child stay valid and see the host's values. Every merge here returns at once when its argument
 * is null.
 */
#include "VeskSDK/config/ConfigGlobal.hpp"

#include <utility>

namespace vesk::config {

using platform::JsonDecoder;
using platform::JsonEncoder;

// Shorthand for the shared pointers that every decode returns and every merge takes.
template <class T>
using Ptr = std::shared_ptr<T>;

// Braced initialisers evaluate left to right, so the `require` calls below read the keys in the listed order.

// ================================================================================================ Palette

void Global::ColorTheme::Palette::merge(const Ptr<Palette>& other) {
  // A null record leaves this palette as it is; otherwise every colour is overwritten, including
  // any empty ones.
  if (!other) return;
  *this = *other;
}

// Each colour key is required, and multi-word keys use kebab case, e.g. "card-background" fills
// cardBackground.
Ptr<Global::ColorTheme::Palette> Global::ColorTheme::Palette::decode(const JsonDecoder& d) {
  return std::make_shared<Palette>(Palette{
      .primary = d.require<std::string>("primary"),
      .secondary = d.require<std::string>("secondary"),
      .error = d.require<std::string>("error"),
      .success = d.require<std::string>("success"),
      .warning = d.require<std::string>("warning"),
      .accent = d.require<std::string>("accent"),
      .active = d.require<std::string>("active"),
      .hint = d.require<std::string>("hint"),
      .foreground = d.require<std::string>("foreground"),
      .background = d.require<std::string>("background"),
      .cardBackground = d.require<std::string>("card-background"),
      .successBackground = d.require<std::string>("success-background"),
      .errorBackground = d.require<std::string>("error-background"),
      .warnBackground = d.require<std::string>("warn-background"),
      .badgeForeground = d.require<std::string>("badge-foreground"),
      .badgeBackground = d.require<std::string>("badge-background"),
      .switchColor = d.require<std::string>("switch-color"),
  });
}

// Writes the keys in the same order and spelling that decode reads them, so an encoded palette
// decodes back to equal values.
void Global::ColorTheme::Palette::encode(JsonEncoder& e) const {
  e.encode("primary", primary);
  e.encode("secondary", secondary);
  e.encode("error", error);
  e.encode("success", success);
  e.encode("warning", warning);
  e.encode("accent", accent);
  e.encode("active", active);
  e.encode("hint", hint);
  e.encode("foreground", foreground);
  e.encode("background", background);
  e.encode("card-background", cardBackground);
  e.encode("success-background", successBackground);
  e.encode("error-background", errorBackground);
  e.encode("warn-background", warnBackground);
  e.encode("badge-foreground", badgeForeground);
  e.encode("badge-background", badgeBackground);
  e.encode("switch-color", switchColor);
}

// The light and dark palette objects stay in place and only their contents change. The dark-mode
// flag is always taken from the other theme.
void Global::ColorTheme::merge(const Ptr<ColorTheme>& other) {
  if (!other) return;
  light->merge(other->light);
  dark->merge(other->dark);
  ignoreDarkMode = other->ignoreDarkMode;
}

// Both palettes and the flag are required, and each palette is decoded through Palette::decode by
// the decoder.
Ptr<Global::ColorTheme> Global::ColorTheme::decode(const JsonDecoder& d) {
  return std::make_shared<ColorTheme>(ColorTheme{
      .light = d.require<Ptr<Palette>>("light"),
      .dark = d.require<Ptr<Palette>>("dark"),
      .ignoreDarkMode = d.require<bool>("ignore-dark-mode"),
  });
}

void Global::ColorTheme::encode(JsonEncoder& e) const {
  e.encode("light", light);
  e.encode("dark", dark);
  e.encode("ignore-dark-mode", ignoreDarkMode);
}

// ================================================================================================ Typography

void Global::Typography::Style::merge(const Ptr<Style>& other) {
  if (!other) return;
  *this = *other;
}

// Weight, size and line height are read as integers, not doubles, unlike most lengths in this
// section.
Ptr<Global::Typography::Style> Global::Typography::Style::decode(const JsonDecoder& d) {
  return std::make_shared<Style>(Style{
      .font = d.require<std::string>("font"),
      .weight = d.require<std::int64_t>("weight"),
      .size = d.require<std::int64_t>("size"),
      .lineHeight = d.require<std::int64_t>("line-height"),
  });
}

void Global::Typography::Style::encode(JsonEncoder& e) const {
  e.encode("font", font);
  e.encode("weight", weight);
  e.encode("size", size);
  e.encode("line-height", lineHeight);
}

// Each of the seven styles merges into its existing object. A style that is null in the other
// record leaves that one style unchanged, because Style::merge returns on null.
void Global::Typography::merge(const Ptr<Typography>& other) {
  if (!other) return;
  h0->merge(other->h0);
  h1->merge(other->h1);
  h2->merge(other->h2);
  body->merge(other->body);
  hint->merge(other->hint);
  action->merge(other->action);
  summary->merge(other->summary);
}

// All seven style keys are required. The names match the field names, so no key is renamed.
Ptr<Global::Typography> Global::Typography::decode(const JsonDecoder& d) {
  return std::make_shared<Typography>(Typography{
      .h0 = d.require<Ptr<Style>>("h0"),
      .h1 = d.require<Ptr<Style>>("h1"),
      .h2 = d.require<Ptr<Style>>("h2"),
      .body = d.require<Ptr<Style>>("body"),
      .hint = d.require<Ptr<Style>>("hint"),
      .action = d.require<Ptr<Style>>("action"),
      .summary = d.require<Ptr<Style>>("summary"),
  });
}

void Global::Typography::encode(JsonEncoder& e) const {
  e.encode("h0", h0);
  e.encode("h1", h1);
  e.encode("h2", h2);
  e.encode("body", body);
  e.encode("hint", hint);
  e.encode("action", action);
  e.encode("summary", summary);
}

// ================================================================================================ Text fields

void Global::TextFields::TextfieldColors::merge(const Ptr<TextfieldColors>& other) {
  // Overwrites all six colours at once, the focused background included.
  if (!other) return;
  *this = *other;
}

// The focused background is read from "focused-background", the only key in this record with a
// hyphen.
Ptr<Global::TextFields::TextfieldColors> Global::TextFields::TextfieldColors::decode(const JsonDecoder& d) {
  return std::make_shared<TextfieldColors>(TextfieldColors{
      .background = d.require<std::string>("background"),
      .foreground = d.require<std::string>("foreground"),
      .focusedBackground = d.require<std::string>("focused-background"),
      .outline = d.require<std::string>("outline"),
      .focusedOutline = d.require<std::string>("focused-outline"),
      .hint = d.require<std::string>("hint"),
  });
}

void Global::TextFields::TextfieldColors::encode(JsonEncoder& e) const {
  e.encode("background", background);
  e.encode("foreground", foreground);
  e.encode("focused-background", focusedBackground);
  e.encode("outline", outline);
  e.encode("focused-outline", focusedOutline);
  e.encode("hint", hint);
}

// The light and dark colour sets are both required. This theme has no merge of its own;
// TextFields::merge merges its two sets directly.
Ptr<Global::TextFields::TextfieldColorTheme> Global::TextFields::TextfieldColorTheme::decode(const JsonDecoder& d) {
  return std::make_shared<TextfieldColorTheme>(TextfieldColorTheme{
      .light = d.require<Ptr<TextfieldColors>>("light"),
      .dark = d.require<Ptr<TextfieldColors>>("dark"),
  });
}

void Global::TextFields::TextfieldColorTheme::encode(JsonEncoder& e) const {
  e.encode("light", light);
  e.encode("dark", dark);
}

// The parameter order puts outlined before allowEmoji. Both decodeFields and Searchfields rely on
// this order when they pass arguments through.
Global::TextFields::TextFields(double radius, double border, double labelPadding, double horizontalPadding,
                               double verticalPadding, bool showLabel, bool outlined, bool allowEmoji,
                               Ptr<TextfieldColorTheme> theme)
    : radius(radius),
      border(border),
      labelPadding(labelPadding),
      horizontalPadding(horizontalPadding),
      verticalPadding(verticalPadding),
      showLabel(showLabel),
      outlined(outlined),
      allowEmoji(allowEmoji),
      theme(std::move(theme)) {}

// The eight scalar settings are overwritten from the other record. The colour sets are merged in
// place, not replaced.
void Global::TextFields::merge(const Ptr<TextFields>& other) {
  if (!other) return;
  radius = other->radius;
  border = other->border;
  labelPadding = other->labelPadding;
  horizontalPadding = other->horizontalPadding;
  verticalPadding = other->verticalPadding;
  showLabel = other->showLabel;
  outlined = other->outlined;
  allowEmoji = other->allowEmoji;
  // The theme object stays in place; only its two colour sets take the other's values.
  theme->light->merge(other->theme->light);
  theme->dark->merge(other->theme->dark);
}

Global::TextFields Global::TextFields::decodeFields(const JsonDecoder& d) {
  // The key order differs from the field order in "allow-emoji" and "outlined".
  const auto radius = d.require<double>("radius");
  const auto border = d.require<double>("border");
  const auto labelPadding = d.require<double>("label-padding");
  const auto horizontalPadding = d.require<double>("horizontal-padding");
  const auto verticalPadding = d.require<double>("vertical-padding");
  const auto showLabel = d.require<bool>("show-label");
  const auto allowEmoji = d.require<bool>("allow-emoji");
  const auto outlined = d.require<bool>("outlined");
  auto theme = d.require<Ptr<TextfieldColorTheme>>("theme");
  // The flags are passed back in the constructor's order, outlined before allowEmoji. Passing them
  // in read order would swap the two settings.
  return TextFields(radius, border, labelPadding, horizontalPadding, verticalPadding, showLabel, outlined, allowEmoji,
                    std::move(theme));
}

// Wraps the by-value result of decodeFields. Searchfields::decode reuses that same helper.
Ptr<Global::TextFields> Global::TextFields::decode(const JsonDecoder& d) {
  return std::make_shared<TextFields>(decodeFields(d));
}

// Writes allow-emoji before outlined, matching the order decodeFields reads them, so a round trip
// keeps both flags in their places.
void Global::TextFields::encode(JsonEncoder& e) const {
  e.encode("radius", radius);
  e.encode("border", border);
  e.encode("label-padding", labelPadding);
  e.encode("horizontal-padding", horizontalPadding);
  e.encode("vertical-padding", verticalPadding);
  e.encode("show-label", showLabel);
  e.encode("allow-emoji", allowEmoji);
  e.encode("outlined", outlined);
  e.encode("theme", theme);
}

// Every shared field goes to the TextFields constructor. Only the search-icon flag is stored here.
Global::Searchfields::Searchfields(double radius, double border, double labelPadding, double horizontalPadding,
                                   double verticalPadding, bool prependSearchIcon, bool showLabel, bool outlined,
                                   bool allowEmoji, Ptr<TextfieldColorTheme> theme)
    : TextFields(radius, border, labelPadding, horizontalPadding, verticalPadding, showLabel, outlined, allowEmoji,
                 std::move(theme)),
      prependSearchIcon(prependSearchIcon) {}

// The base merge accepts this pointer through the shared_ptr conversion to TextFields and updates
// the shared settings and colours. Only the search-icon flag is left, and it is copied afterwards.
void Global::Searchfields::merge(const Ptr<Searchfields>& other) {
  if (!other) return;
  TextFields::merge(other);
  prependSearchIcon = other->prependSearchIcon;
}

Ptr<Global::Searchfields> Global::Searchfields::decode(const JsonDecoder& d) {
  // The search-icon key is read before the shared text-field keys, matching encode, which writes
  // it first.
  const auto prependSearchIcon = d.require<bool>("prepend-search-icon");
  // The shared keys are decoded into a temporary. Its theme pointer is moved into the new search
  // fields, so the temporary is not used afterwards.
  TextFields fields = decodeFields(d);
  return std::make_shared<Searchfields>(fields.radius, fields.border, fields.labelPadding, fields.horizontalPadding,
                                        fields.verticalPadding, prependSearchIcon, fields.showLabel, fields.outlined,
                                        fields.allowEmoji, std::move(fields.theme));
}

// Writes the search-icon flag, then the whole text-field key set, so the output has one key more
// than a text-field record.
void Global::Searchfields::encode(JsonEncoder& e) const {
  e.encode("prepend-search-icon", prependSearchIcon);
  TextFields::encode(e);
}

// ================================================================================================ Buttons, cards

void Global::Buttons::merge(const Ptr<Buttons>& other) {
  if (!other) return;
  *this = *other;
}

// Radius and border are integers but vertical padding is a double. An asset that gives a
// fractional radius depends on how require<std::int64_t> treats it.
Ptr<Global::Buttons> Global::Buttons::decode(const JsonDecoder& d) {
  return std::make_shared<Buttons>(Buttons{
      .radius = d.require<std::int64_t>("radius"),
      .border = d.require<std::int64_t>("border"),
      .outlined = d.require<bool>("outlined"),
      .underlineActions = d.require<bool>("underline-actions"),
      .verticalPadding = d.require<double>("vertical-padding"),
  });
}

void Global::Buttons::encode(JsonEncoder& e) const {
  e.encode("radius", radius);
  e.encode("border", border);
  e.encode("outlined", outlined);
  e.encode("underline-actions", underlineActions);
  e.encode("vertical-padding", verticalPadding);
}

// All three shadow values are integers and all three keys are required.
Ptr<Global::Cards::Shadow> Global::Cards::Shadow::decode(const JsonDecoder& d) {
  return std::make_shared<Shadow>(Shadow{
      .radius = d.require<std::int64_t>("radius"),
      .offsetX = d.require<std::int64_t>("offset-x"),
      .offsetY = d.require<std::int64_t>("offset-y"),
  });
}

void Global::Cards::Shadow::encode(JsonEncoder& e) const {
  e.encode("radius", radius);
  e.encode("offset-x", offsetX);
  e.encode("offset-y", offsetY);
}

// The three radii are copied one by one. The shadow is copied by value into the existing object
// rather than replaced.
void Global::Cards::merge(const Ptr<Cards>& other) {
  if (!other) return;
  radiusSmall = other->radiusSmall;
  radiusMedium = other->radiusMedium;
  radiusLarge = other->radiusLarge;
  *shadow = *other->shadow;  // the default shadow object keeps its identity
}

// The shadow is decoded through Shadow::decode under the "shadow" key, along with the three
// required radii.
Ptr<Global::Cards> Global::Cards::decode(const JsonDecoder& d) {
  return std::make_shared<Cards>(Cards{
      .radiusSmall = d.require<std::int64_t>("radius-small"),
      .radiusMedium = d.require<std::int64_t>("radius-medium"),
      .radiusLarge = d.require<std::int64_t>("radius-large"),
      .shadow = d.require<Ptr<Shadow>>("shadow"),
  });
}

void Global::Cards::encode(JsonEncoder& e) const {
  e.encode("radius-small", radiusSmall);
  e.encode("radius-medium", radiusMedium);
  e.encode("radius-large", radiusLarge);
  e.encode("shadow", shadow);
}

// ================================================================================================ Tiles

void Global::Tiles::merge(const Ptr<Tiles>& other) {
  // Overwrites all six tile settings at once.
  if (!other) return;
  *this = *other;
}

// The tile-card flag comes first, followed by five lengths read as doubles.
Ptr<Global::Tiles> Global::Tiles::decode(const JsonDecoder& d) {
  return std::make_shared<Tiles>(Tiles{
      .useCards = d.require<bool>("use-cards"),
      .iconWidth = d.require<double>("icon-width"),
      .iconPadding = d.require<double>("icon-padding"),
      .iconBorderRadius = d.require<double>("icon-border-radius"),
      .horizontalSpacing = d.require<double>("horizontal-spacing"),
      .verticalSpacing = d.require<double>("vertical-spacing"),
  });
}

void Global::Tiles::encode(JsonEncoder& e) const {
  e.encode("use-cards", useCards);
  e.encode("icon-width", iconWidth);
  e.encode("icon-padding", iconPadding);
  e.encode("icon-border-radius", iconBorderRadius);
  e.encode("horizontal-spacing", horizontalSpacing);
  e.encode("vertical-spacing", verticalSpacing);
}

// ================================================================================================ Structure

void Global::Structure::merge(const Ptr<Structure>& other) {
  if (!other) return;
  *this = *other;
}

// Thirteen required boolean flags. Each key is the kebab-case form of its field, e.g.
// "use-warn-color-for-summary".
Ptr<Global::Structure> Global::Structure::decode(const JsonDecoder& d) {
  return std::make_shared<Structure>(Structure{
      .prefixAmountCurrency = d.require<bool>("prefix-amount-currency"),
      .prefixAmountSign = d.require<bool>("prefix-amount-sign"),
      .showAmountSign = d.require<bool>("show-amount-sign"),
      .useCenteredHeader = d.require<bool>("use-centered-header"),
      .showSummaryIcon = d.require<bool>("show-summary-icon"),
      .highlightSummaryAmount = d.require<bool>("highlight-summary-amount"),
      .useWarnColorForSummary = d.require<bool>("use-warn-color-for-summary"),
      .overrideHeaderColor = d.require<bool>("override-header-color"),
      .useActionForTrends = d.require<bool>("use-action-for-trends"),
      .useModalHeader = d.require<bool>("use-modal-header"),
      .showEmptyStateAction = d.require<bool>("show-empty-state-action"),
      .useNativeSwitch = d.require<bool>("use-native-switch"),
      .minifyTitleDecimalValue = d.require<bool>("minify-title-decimal-value"),
  });
}

// Writes the keys in the same order as decode, so the encoded section stays readable by decode.
void Global::Structure::encode(JsonEncoder& e) const {
  e.encode("prefix-amount-currency", prefixAmountCurrency);
  e.encode("prefix-amount-sign", prefixAmountSign);
  e.encode("show-amount-sign", showAmountSign);
  e.encode("use-centered-header", useCenteredHeader);
  e.encode("show-summary-icon", showSummaryIcon);
  e.encode("highlight-summary-amount", highlightSummaryAmount);
  e.encode("use-warn-color-for-summary", useWarnColorForSummary);
  e.encode("override-header-color", overrideHeaderColor);
  e.encode("use-action-for-trends", useActionForTrends);
  e.encode("use-modal-header", useModalHeader);
  e.encode("show-empty-state-action", showEmptyStateAction);
  e.encode("use-native-switch", useNativeSwitch);
  e.encode("minify-title-decimal-value", minifyTitleDecimalValue);
}

// ================================================================================================ Period button

Ptr<Global::DateRangeButton::DateRangeColors> Global::DateRangeButton::DateRangeColors::decode(const JsonDecoder& d) {
  // Both colours are required texts.
  return std::make_shared<DateRangeColors>(DateRangeColors{
      .background = d.require<std::string>("background"),
      .foreground = d.require<std::string>("foreground"),
  });
}

void Global::DateRangeButton::DateRangeColors::encode(JsonEncoder& e) const {
  e.encode("background", background);
  e.encode("foreground", foreground);
}

// Copies the other theme's two colour records into the existing light and dark objects, so those
// objects keep their identity.
void Global::DateRangeButton::DateRangeColorTheme::merge(const Ptr<DateRangeColorTheme>& other) {
  if (!other) return;
  *light = *other->light;
  *dark = *other->dark;
}

// Both colour sets are required. Each is decoded by DateRangeColors::decode through the decoder.
Ptr<Global::DateRangeButton::DateRangeColorTheme> Global::DateRangeButton::DateRangeColorTheme::decode(
    const JsonDecoder& d) {
  return std::make_shared<DateRangeColorTheme>(DateRangeColorTheme{
      .light = d.require<Ptr<DateRangeColors>>("light"),
      .dark = d.require<Ptr<DateRangeColors>>("dark"),
  });
}

void Global::DateRangeButton::DateRangeColorTheme::encode(JsonEncoder& e) const {
  e.encode("light", light);
  e.encode("dark", dark);
}

// Replaces the radius, both paddings and the icon-order flag together.
void Global::DateRangeButton::DateRangeButtonStructure::merge(const Ptr<DateRangeButtonStructure>& other) {
  if (!other) return;
  *this = *other;
}

Ptr<Global::DateRangeButton::DateRangeButtonStructure> Global::DateRangeButton::DateRangeButtonStructure::decode(
    const JsonDecoder& d) {
  // Reads vertical padding before horizontal padding, the reverse of the text-field keys.
  return std::make_shared<DateRangeButtonStructure>(DateRangeButtonStructure{
      .radius = d.require<double>("radius"),
      .verticalPadding = d.require<double>("vertical-padding"),
      .horizontalPadding = d.require<double>("horizontal-padding"),
      .iconBeforeLabel = d.require<bool>("icon-before-label"),
  });
}

void Global::DateRangeButton::DateRangeButtonStructure::encode(JsonEncoder& e) const {
  e.encode("radius", radius);
  e.encode("vertical-padding", verticalPadding);
  e.encode("horizontal-padding", horizontalPadding);
  e.encode("icon-before-label", iconBeforeLabel);
}

// The button record holds only its theme and structure, and both are required.
Ptr<Global::DateRangeButton> Global::DateRangeButton::decode(const JsonDecoder& d) {
  return std::make_shared<DateRangeButton>(DateRangeButton{
      .theme = d.require<Ptr<DateRangeColorTheme>>("theme"),
      .structure = d.require<Ptr<DateRangeButtonStructure>>("structure"),
  });
}

// Writes the theme, then the structure, the same order decode reads them.
void Global::DateRangeButton::encode(JsonEncoder& e) const {
  e.encode("theme", theme);
  e.encode("structure", structure);
}

// ================================================================================================ Assets

void Global::Assets::merge(const Ptr<Assets>& other) {
  // Replaces every asset name, empty ones included. An empty name is resolved only later, when a
  // getter falls back to the built-in default.
  if (!other) return;
  *this = *other;
}

// All twenty-one asset names are required, even those the host leaves empty.
Ptr<Global::Assets> Global::Assets::decode(const JsonDecoder& d) {
  return std::make_shared<Assets>(Assets{
      .calendar = d.require<std::string>("calendar"),
      .filter = d.require<std::string>("filter"),
      .arrowUp = d.require<std::string>("arrow-up"),
      .arrowDown = d.require<std::string>("arrow-down"),
      .arrowLeft = d.require<std::string>("arrow-left"),
      .arrowRight = d.require<std::string>("arrow-right"),
      .chevronLeft = d.require<std::string>("chevron-left"),
      .chevronRight = d.require<std::string>("chevron-right"),
      .income = d.require<std::string>("income"),
      .expense = d.require<std::string>("expense"),
      .check = d.require<std::string>("check"),
      .noTransaction = d.require<std::string>("no-transaction"),
      .budgetFeature = d.require<std::string>("budget-feature"),
      .goalFeature = d.require<std::string>("goal-feature"),
      .noAchievedGoal = d.require<std::string>("no-achieved-goal"),
      .savingsFeature = d.require<std::string>("savings-feature"),
      .noData = d.require<std::string>("no-data"),
      .summaryBad = d.require<std::string>("summary-bad"),
      .summaryWarn = d.require<std::string>("summary-warn"),
      .summaryGood = d.require<std::string>("summary-good"),
      .feedbackSuccess = d.require<std::string>("feedback-success"),
  });
}

// Writes each asset name under the same key decode reads, in the same order.
void Global::Assets::encode(JsonEncoder& e) const {
  e.encode("calendar", calendar);
  e.encode("filter", filter);
  e.encode("arrow-up", arrowUp);
  e.encode("arrow-down", arrowDown);
  e.encode("arrow-left", arrowLeft);
  e.encode("arrow-right", arrowRight);
  e.encode("chevron-left", chevronLeft);
  e.encode("chevron-right", chevronRight);
  e.encode("income", income);
  e.encode("expense", expense);
  e.encode("check", check);
  e.encode("no-transaction", noTransaction);
  e.encode("budget-feature", budgetFeature);
  e.encode("goal-feature", goalFeature);
  e.encode("no-achieved-goal", noAchievedGoal);
  e.encode("savings-feature", savingsFeature);
  e.encode("no-data", noData);
  e.encode("summary-bad", summaryBad);
  e.encode("summary-warn", summaryWarn);
  e.encode("summary-good", summaryGood);
  e.encode("feedback-success", feedbackSuccess);
}

// ================================================================================================ The section

void Global::merge(const Ptr<Global>& other) {
  // Merges each subsection into the default object in place. The order of these calls does not
  // matter, because each one touches only its own subsection.
  if (!other) return;
  palette->merge(other->palette);
  typography->merge(other->typography);
  searchfields->merge(other->searchfields);
  textfields->merge(other->textfields);
  buttons->merge(other->buttons);
  cards->merge(other->cards);
  tiles->merge(other->tiles);
  structure->merge(other->structure);
  // The date-range button has no merge of its own. Its theme and structure are merged directly, so
  // the button object and both of its children keep their identity.
  dateRangeButton->theme->merge(other->dateRangeButton->theme);
  dateRangeButton->structure->merge(other->dateRangeButton->structure);
  assets->merge(other->assets);
}

// All ten subsection keys are required, so a section that lacks one fails to decode. Partial
// sections are not filled in here.
Ptr<Global> Global::decode(const JsonDecoder& d) {
  return std::make_shared<Global>(Global{
      .palette = d.require<Ptr<ColorTheme>>("palette"),
      .typography = d.require<Ptr<Typography>>("typography"),
      .searchfields = d.require<Ptr<Searchfields>>("searchfields"),
      .textfields = d.require<Ptr<TextFields>>("textfields"),
      .buttons = d.require<Ptr<Buttons>>("buttons"),
      .cards = d.require<Ptr<Cards>>("cards"),
      .tiles = d.require<Ptr<Tiles>>("tiles"),
      .structure = d.require<Ptr<Structure>>("structure"),
      .dateRangeButton = d.require<Ptr<DateRangeButton>>("date-range-button"),
      .assets = d.require<Ptr<Assets>>("assets"),
  });
}

// Writes the subsections in the same order decode reads them, each under its kebab-case key.
void Global::encode(JsonEncoder& e) const {
  e.encode("palette", palette);
  e.encode("typography", typography);
  e.encode("searchfields", searchfields);
  e.encode("textfields", textfields);
  e.encode("buttons", buttons);
  e.encode("cards", cards);
  e.encode("tiles", tiles);
  e.encode("structure", structure);
  e.encode("date-range-button", dateRangeButton);
  e.encode("assets", assets);
}

}  // namespace vesk::config
