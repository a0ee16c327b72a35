/*
 * Decodes, encodes, defaults and merges the per-component part of the configuration. Each
 * component record holds structure flags and, for some, a pair of light and dark colour sets under
 * hyphenated JSON keys. `defaultComponentSpecific` builds a root in which every section is
 * present. `decode` builds a root holding only the sections the host gave, with null elsewhere.
 * `CS::merge` then lays that decoded root over a default root: cashflow and the category donut are
 * merged member by member, trends copy their structure only, and every other section is replaced
 * whole when given. `encode` skips null sections, so a decoded root re-encodes only the keys it
 * was given.
 */
#include "VeskSDK/config/ConfigComponentSpecific.hpp"

#include <utility>

namespace vesk::config {

using platform::JsonDecoder;
using platform::JsonEncoder;

template <class T>
using Ptr = std::shared_ptr<T>;

using CS = ComponentSpecific;

// Braced initialisers evaluate left to right, so the `require` calls below read the keys in the listed order.

// ================================================================================================ Cash flow

void CS::CashflowStructure::merge(const Ptr<CashflowStructure>& other) {
  // A null `other` keeps the current values. Otherwise the whole record is copied, which is sound
  // because `decode` requires every field, so a decoded structure is always complete.
  if (!other) return;
  *this = *other;
}

Ptr<CS::CashflowStructure> CS::CashflowStructure::decode(const JsonDecoder& d) {
  // Every key is required; the decode has no per-field fallback to the defaults.
  return std::make_shared<CashflowStructure>(CashflowStructure{
      .showTopAmount = d.require<bool>("show-top-amount"),
      .showChartCenterAmount = d.require<bool>("show-chart-center-amount"),
      .showChartCenterLabel = d.require<bool>("show-chart-center-label"),
      .chartStrokeWidth = d.require<double>("chart-stroke-width"),
      .chartStrokeOffset = d.require<double>("chart-stroke-offset"),
      .chartRoundStrokeCap = d.require<bool>("chart-round-stroke-cap"),
      .alertBeforeTiles = d.require<bool>("alert-before-tiles"),
      .incomeBeforeExpense = d.require<bool>("income-before-expense"),
  });
}

void CS::CashflowStructure::encode(JsonEncoder& e) const {
  // Writes the same keys that `decode` reads, so encoding then decoding gives back an equal
  // record.
  e.encode("show-top-amount", showTopAmount);
  e.encode("show-chart-center-amount", showChartCenterAmount);
  e.encode("show-chart-center-label", showChartCenterLabel);
  e.encode("chart-stroke-width", chartStrokeWidth);
  e.encode("chart-stroke-offset", chartStrokeOffset);
  e.encode("chart-round-stroke-cap", chartRoundStrokeCap);
  e.encode("alert-before-tiles", alertBeforeTiles);
  e.encode("income-before-expense", incomeBeforeExpense);
}

Ptr<CS::CashflowColors> CS::CashflowColors::decode(const JsonDecoder& d) {
  // The colour texts are stored exactly as given; conversion to colours happens wherever they are
  // read.
  return std::make_shared<CashflowColors>(CashflowColors{
      .expense = d.require<std::string>("expense"),
      .income = d.require<std::string>("income"),
  });
}

void CS::CashflowColors::encode(JsonEncoder& e) const {
  e.encode("expense", expense);
  e.encode("income", income);
}

Ptr<CS::CashflowColorTheme> CS::CashflowColorTheme::makeDefault() {
  // Light and dark are separate objects, so copying host values into one set never changes the
  // other.
  return std::make_shared<CashflowColorTheme>(CashflowColorTheme{
      .light = std::make_shared<CashflowColors>(CashflowColors{.expense = "#7EB8B3", .income = "#1A433F"}),
      .dark = std::make_shared<CashflowColors>(CashflowColors{.expense = "#7EB8B3", .income = "#ffffff"}),
  });
}

// Copies values into the existing light and dark objects instead of swapping pointers. Any pointer
// already handed out by `Config::cashflowColors` therefore sees the host's colours, and each set
// is replaced whole.
void CS::CashflowColorTheme::merge(const Ptr<CashflowColorTheme>& other) {
  if (!other) return;
  *light = *other->light;
  *dark = *other->dark;
}

Ptr<CS::CashflowColorTheme> CS::CashflowColorTheme::decode(const JsonDecoder& d) {
  // Both colour sets are required; a theme with only "light" does not decode.
  return std::make_shared<CashflowColorTheme>(CashflowColorTheme{
      .light = d.require<Ptr<CashflowColors>>("light"),
      .dark = d.require<Ptr<CashflowColors>>("dark"),
  });
}

void CS::CashflowColorTheme::encode(JsonEncoder& e) const {
  e.encode("light", light);
  e.encode("dark", dark);
}

// A null theme is replaced by a new default theme, so the merge in `CS::merge` can dereference
// `theme`. The structure is kept as passed.
CS::VKCashflow::VKCashflow(Ptr<CashflowStructure> structure, Ptr<CashflowColorTheme> theme)
    : structure(std::move(structure)), theme(theme ? std::move(theme) : CashflowColorTheme::makeDefault()) {}

Ptr<CS::VKCashflow> CS::VKCashflow::decode(const JsonDecoder& d) {
  // `structure` is read before `theme`. Because `theme` is required, the constructor's default
  // applies only when the decoded pointer is null.
  auto structure = d.require<Ptr<CashflowStructure>>("structure");
  auto theme = d.require<Ptr<CashflowColorTheme>>("theme");
  return std::make_shared<VKCashflow>(std::move(structure), std::move(theme));
}

void CS::VKCashflow::encode(JsonEncoder& e) const {
  e.encode("structure", structure);
  e.encode("theme", theme);
}

// ================================================================================================ Expense

Ptr<CS::ExpenseStructure> CS::ExpenseStructure::decode(const JsonDecoder& d) {
  // Expense has no merge of its own: `CS::merge` replaces the whole expense section when the host
  // gives one, so both keys here are required.
  return std::make_shared<ExpenseStructure>(ExpenseStructure{
      .showTopAmount = d.require<bool>("show-top-amount"),
      .useTileDivider = d.require<bool>("use-tile-divider"),
  });
}

void CS::ExpenseStructure::encode(JsonEncoder& e) const {
  e.encode("show-top-amount", showTopAmount);
  e.encode("use-tile-divider", useTileDivider);
}

Ptr<CS::VKExpense> CS::VKExpense::decode(const JsonDecoder& d) {
  // Holds only the structure; there is no colour theme for this component.
  return std::make_shared<VKExpense>(VKExpense{.structure = d.require<Ptr<ExpenseStructure>>("structure")});
}

void CS::VKExpense::encode(JsonEncoder& e) const { e.encode("structure", structure); }

// ================================================================================================ Category donut

void CS::CategorySpendChartStructure::merge(const Ptr<CategorySpendChartStructure>& other) {
  // Same rule as the cash flow structure: a null `other` keeps the defaults, and otherwise all
  // seven fields are taken from the decoded record.
  if (!other) return;
  *this = *other;
}

Ptr<CS::CategorySpendChartStructure> CS::CategorySpendChartStructure::decode(const JsonDecoder& d) {
  // Stroke width, stroke offset and annotation radius are read as doubles; the remaining four keys
  // are booleans.
  return std::make_shared<CategorySpendChartStructure>(CategorySpendChartStructure{
      .showChartCenterAmount = d.require<bool>("show-chart-center-amount"),
      .showChartCenterLabel = d.require<bool>("show-chart-center-label"),
      .chartStrokeWidth = d.require<double>("chart-stroke-width"),
      .chartStrokeOffset = d.require<double>("chart-stroke-offset"),
      .chartRoundStrokeCap = d.require<bool>("chart-round-stroke-cap"),
      .useCardsForAnnotation = d.require<bool>("use-cards-for-annotation"),
      .annotationBorderRadius = d.require<double>("annotation-border-radius"),
  });
}

void CS::CategorySpendChartStructure::encode(JsonEncoder& e) const {
  e.encode("show-chart-center-amount", showChartCenterAmount);
  e.encode("show-chart-center-label", showChartCenterLabel);
  e.encode("chart-stroke-width", chartStrokeWidth);
  e.encode("chart-stroke-offset", chartStrokeOffset);
  e.encode("chart-round-stroke-cap", chartRoundStrokeCap);
  e.encode("use-cards-for-annotation", useCardsForAnnotation);
  e.encode("annotation-border-radius", annotationBorderRadius);
}

Ptr<CS::CategorySpendChartColors> CS::CategorySpendChartColors::decode(const JsonDecoder& d) {
  // The segment list may have any length, and its order is the order in which
  // `Config::categorySpendChartColors` returns colours.
  return std::make_shared<CategorySpendChartColors>(CategorySpendChartColors{
      .segmentColors = d.require<std::vector<std::string>>("segment-colors"),
      .annotationBg = d.require<std::string>("annotation-bg"),
  });
}

void CS::CategorySpendChartColors::encode(JsonEncoder& e) const {
  e.encode("segment-colors", segmentColors);
  e.encode("annotation-bg", annotationBg);
}

Ptr<CS::CategorySpendChartColorTheme> CS::CategorySpendChartColorTheme::makeDefault() {
  // The lambda runs once per member, so light and dark start as equal values in distinct objects;
  // a later in-place merge of one leaves the other alone.
  const auto colors = [] {
    return std::make_shared<CategorySpendChartColors>(CategorySpendChartColors{
        .segmentColors = {"#102D2A", "#3B5755", "#5D9993", "#9AC0BE", "#CCE0DF"},
        .annotationBg = "",
    });
  };
  return std::make_shared<CategorySpendChartColorTheme>(
      CategorySpendChartColorTheme{.light = colors(), .dark = colors()});
}

// A null `other` keeps both default sets. Otherwise values are copied into the existing objects,
// so pointers already shared with views stay valid.
void CS::CategorySpendChartColorTheme::merge(const Ptr<CategorySpendChartColorTheme>& other) {
  if (!other) return;
  *light = *other->light;  // the host's segment list replaces the default list whole
  *dark = *other->dark;
}

Ptr<CS::CategorySpendChartColorTheme> CS::CategorySpendChartColorTheme::decode(const JsonDecoder& d) {
  return std::make_shared<CategorySpendChartColorTheme>(CategorySpendChartColorTheme{
      .light = d.require<Ptr<CategorySpendChartColors>>("light"),
      .dark = d.require<Ptr<CategorySpendChartColors>>("dark"),
  });
}

void CS::CategorySpendChartColorTheme::encode(JsonEncoder& e) const {
  e.encode("light", light);
  e.encode("dark", dark);
}

// As with cash flow, a null theme gets a new default, which is what `defaultCategorySpendChart`
// relies on when it passes only a structure.
CS::CategorySpendChart::CategorySpendChart(Ptr<CategorySpendChartStructure> structure,
                                           Ptr<CategorySpendChartColorTheme> theme)
    : structure(std::move(structure)), theme(theme ? std::move(theme) : CategorySpendChartColorTheme::makeDefault()) {}

Ptr<CS::CategorySpendChart> CS::CategorySpendChart::decode(const JsonDecoder& d) {
  // The theme is required here, so the constructor default matters only for roots built in code.
  auto structure = d.require<Ptr<CategorySpendChartStructure>>("structure");
  auto theme = d.require<Ptr<CategorySpendChartColorTheme>>("theme");
  return std::make_shared<CategorySpendChart>(std::move(structure), std::move(theme));
}

void CS::CategorySpendChart::encode(JsonEncoder& e) const {
  e.encode("structure", structure);
  e.encode("theme", theme);
}

// ================================================================================================ Trends

Ptr<CS::TrendStructure> CS::TrendStructure::decode(const JsonDecoder& d) {
  // All four sizes are doubles and both flags are booleans; every key must be present.
  return std::make_shared<TrendStructure>(TrendStructure{
      .iconSize = d.require<double>("icon-size"),
      .barPadding = d.require<double>("bar-padding"),
      .chartStrokeWidth = d.require<double>("chart-stroke-width"),
      .strokeCapRadius = d.require<double>("stroke-cap-radius"),
      .useCardChart = d.require<bool>("use-card-chart"),
      .useTileDivider = d.require<bool>("use-tile-divider"),
  });
}

void CS::TrendStructure::encode(JsonEncoder& e) const {
  e.encode("icon-size", iconSize);
  e.encode("bar-padding", barPadding);
  e.encode("chart-stroke-width", chartStrokeWidth);
  e.encode("stroke-cap-radius", strokeCapRadius);
  e.encode("use-card-chart", useCardChart);
  e.encode("use-tile-divider", useTileDivider);
}

// Only the structure is copied, since a trend has no colour theme. A null `other`, meaning the
// host omitted that trend, keeps the default structure. This is why `CS::merge` may pass
// `other->brandTrend` without checking it.
void CS::VKTrend::merge(const Ptr<VKTrend>& other) {
  if (!other) return;
  *structure = *other->structure;
}

Ptr<CS::VKTrend> CS::VKTrend::decode(const JsonDecoder& d) {
  // Brand and category trends share this record type, so both decode under the same keys.
  return std::make_shared<VKTrend>(VKTrend{.structure = d.require<Ptr<TrendStructure>>("structure")});
}

void CS::VKTrend::encode(JsonEncoder& e) const { e.encode("structure", structure); }

// ================================================================================================ Transaction detail

Ptr<CS::TransactionDetailStructure> CS::TransactionDetailStructure::decode(const JsonDecoder& d) {
  // "max-tag-length" is the only integer in this record; every other value is a double or a
  // boolean.
  return std::make_shared<TransactionDetailStructure>(TransactionDetailStructure{
      .logoSize = d.require<double>("logo-size"),
      .logoBorderRadius = d.require<double>("logo-border-radius"),
      .showReportFieldLabel = d.require<bool>("show-report-field-label"),
      .useCenteredLayout = d.require<bool>("use-centered-layout"),
      .showReportIcon = d.require<bool>("show-report-icon"),
      .showCategoryIcon = d.require<bool>("show-category-icon"),
      .allowCancelReport = d.require<bool>("allow-cancel-report"),
      .useTileDividerForCategories = d.require<bool>("use-tile-divider-for-categories"),
      .maxTagLength = d.require<std::int64_t>("max-tag-length"),
      .showTime = d.require<bool>("show-time"),
  });
}

void CS::TransactionDetailStructure::encode(JsonEncoder& e) const {
  // The key set mirrors `decode` one for one.
  e.encode("logo-size", logoSize);
  e.encode("logo-border-radius", logoBorderRadius);
  e.encode("show-report-field-label", showReportFieldLabel);
  e.encode("use-centered-layout", useCenteredLayout);
  e.encode("show-report-icon", showReportIcon);
  e.encode("show-category-icon", showCategoryIcon);
  e.encode("allow-cancel-report", allowCancelReport);
  e.encode("use-tile-divider-for-categories", useTileDividerForCategories);
  e.encode("max-tag-length", maxTagLength);
  e.encode("show-time", showTime);
}

Ptr<CS::TransactionDetailColors> CS::TransactionDetailColors::decode(const JsonDecoder& d) {
  // Text and background are paired per status (reported, closed, updated) and for tags, each a
  // required colour text.
  return std::make_shared<TransactionDetailColors>(TransactionDetailColors{
      .reportedText = d.require<std::string>("reported-text"),
      .reportedBg = d.require<std::string>("reported-bg"),
      .closedText = d.require<std::string>("closed-text"),
      .closedBg = d.require<std::string>("closed-bg"),
      .updatedText = d.require<std::string>("updated-text"),
      .updatedBg = d.require<std::string>("updated-bg"),
      .tagText = d.require<std::string>("tag-text"),
      .tagBg = d.require<std::string>("tag-bg"),
  });
}

void CS::TransactionDetailColors::encode(JsonEncoder& e) const {
  e.encode("reported-text", reportedText);
  e.encode("reported-bg", reportedBg);
  e.encode("closed-text", closedText);
  e.encode("closed-bg", closedBg);
  e.encode("updated-text", updatedText);
  e.encode("updated-bg", updatedBg);
  e.encode("tag-text", tagText);
  e.encode("tag-bg", tagBg);
}

// This theme has no merge. `CS::merge` replaces the whole transaction-detail section, so a host
// that gives one must supply both colour sets.
Ptr<CS::TransactionDetailTheme> CS::TransactionDetailTheme::decode(const JsonDecoder& d) {
  return std::make_shared<TransactionDetailTheme>(TransactionDetailTheme{
      .light = d.require<Ptr<TransactionDetailColors>>("light"),
      .dark = d.require<Ptr<TransactionDetailColors>>("dark"),
  });
}

void CS::TransactionDetailTheme::encode(JsonEncoder& e) const {
  e.encode("light", light);
  e.encode("dark", dark);
}

Ptr<CS::VKTransactionDetail> CS::VKTransactionDetail::decode(const JsonDecoder& d) {
  // Both structure and theme are required and there is no constructor default, unlike cash flow
  // and the donut.
  return std::make_shared<VKTransactionDetail>(VKTransactionDetail{
      .structure = d.require<Ptr<TransactionDetailStructure>>("structure"),
      .theme = d.require<Ptr<TransactionDetailTheme>>("theme"),
  });
}

void CS::VKTransactionDetail::encode(JsonEncoder& e) const {
  e.encode("structure", structure);
  e.encode("theme", theme);
}

// ================================================================================================ Lists

Ptr<CS::TransactionListStructure> CS::TransactionListStructure::decode(const JsonDecoder& d) {
  // Three required booleans; the list has no colour theme.
  return std::make_shared<TransactionListStructure>(TransactionListStructure{
      .showTrailingRoundedIndicator = d.require<bool>("show-trailing-rounded-indicator"),
      .showTrailingCategoryIcon = d.require<bool>("show-trailing-category-icon"),
      .showTime = d.require<bool>("show-time"),
  });
}

void CS::TransactionListStructure::encode(JsonEncoder& e) const {
  e.encode("show-trailing-rounded-indicator", showTrailingRoundedIndicator);
  e.encode("show-trailing-category-icon", showTrailingCategoryIcon);
  e.encode("show-time", showTime);
}

Ptr<CS::VKTransactionList> CS::VKTransactionList::decode(const JsonDecoder& d) {
  // Holds only the structure record.
  return std::make_shared<VKTransactionList>(
      VKTransactionList{.structure = d.require<Ptr<TransactionListStructure>>("structure")});
}

void CS::VKTransactionList::encode(JsonEncoder& e) const { e.encode("structure", structure); }

Ptr<CS::VKCategorySpendList> CS::VKCategorySpendList::decode(const JsonDecoder& d) {
  // The only value is one required double, "category-budget-increment".
  return std::make_shared<VKCategorySpendList>(
      VKCategorySpendList{.categoryBudgetIncrement = d.require<double>("category-budget-increment")});
}

void CS::VKCategorySpendList::encode(JsonEncoder& e) const {
  e.encode("category-budget-increment", categoryBudgetIncrement);
}

// Whatever the JSON object holds is ignored; only the key's presence matters, and it makes
// `CS::merge` swap in a new empty record.
Ptr<CS::EmptyObject> CS::EmptyObject::decode(const JsonDecoder&) { return std::make_shared<EmptyObject>(); }

void CS::EmptyObject::encode(JsonEncoder&) const {}

// ================================================================================================ Defaults

Ptr<CS::VKTrend> CS::defaultTrend() {
  // The structure comes from `TrendStructure`'s own member defaults, and each call returns new
  // objects, so brand and category trends never share one.
  return std::make_shared<VKTrend>(VKTrend{.structure = std::make_shared<TrendStructure>()});
}

Ptr<CS::VKTransactionDetail> CS::defaultTransactionDetail() {
  // Called twice below, so the light and dark sets are distinct objects with equal default values.
  const auto colors = [] {
    return std::make_shared<TransactionDetailColors>(TransactionDetailColors{
        .reportedText = "#7E7D7D",
        .reportedBg = "#F0F0F0",
        .closedText = "#E86161",
        .closedBg = "#FCEFEF",
        .updatedText = "#469B93",
        .updatedBg = "#DEF1EF",
        .tagText = "#FFFFFF",
        // Five digits, so it renders black; hosts that want a tag colour set "tag-bg".
        .tagBg = "#63718",
    });
  };
  // The structure uses `TransactionDetailStructure`'s member defaults.
  return std::make_shared<VKTransactionDetail>(VKTransactionDetail{
      .structure = std::make_shared<TransactionDetailStructure>(),
      .theme = std::make_shared<TransactionDetailTheme>(TransactionDetailTheme{.light = colors(), .dark = colors()}),
  });
}

Ptr<CS::CategorySpendChart> CS::defaultCategorySpendChart() {
  // No theme is passed, so the `CategorySpendChart` constructor supplies its default theme.
  return std::make_shared<CategorySpendChart>(std::make_shared<CategorySpendChartStructure>());
}

// For the optional parameters, nullopt selects a default. An engaged optional holding a null
// pointer is truthy, so that null pointer is stored as it is. The other parameters are stored as
// passed.
CS::ComponentSpecific(Ptr<VKCashflow> cashflow, Ptr<VKExpense> expense, Ptr<EmptyObject> budgetSummary,
                      Ptr<EmptyObject> budgetForm, std::optional<Ptr<VKTrend>> brandTrend,
                      std::optional<Ptr<VKTrend>> categoryTrend, Ptr<EmptyObject> activity,
                      Ptr<EmptyObject> categoryActivity, std::optional<Ptr<VKTransactionDetail>> transactionDetail,
                      std::optional<Ptr<CategorySpendChart>> categorySpendChart, Ptr<EmptyObject> brandList,
                      Ptr<VKTransactionList> transactionList, Ptr<VKCategorySpendList> categorySpendList)
    : cashflow(std::move(cashflow)),
      expense(std::move(expense)),
      budgetSummary(std::move(budgetSummary)),
      budgetForm(std::move(budgetForm)),
      brandTrend(brandTrend ? std::move(*brandTrend) : defaultTrend()),
      categoryTrend(categoryTrend ? std::move(*categoryTrend) : defaultTrend()),
      activity(std::move(activity)),
      categoryActivity(std::move(categoryActivity)),
      transactionDetail(transactionDetail ? std::move(*transactionDetail) : defaultTransactionDetail()),
      categorySpendChart(categorySpendChart ? std::move(*categorySpendChart) : defaultCategorySpendChart()),
      brandList(std::move(brandList)),
      transactionList(std::move(transactionList)),
      categorySpendList(std::move(categorySpendList)) {}

// Every one of the thirteen sections is present and new on each call, so merging into this root
// never touches another default root.
Ptr<CS> CS::defaultComponentSpecific() {
  return std::make_shared<ComponentSpecific>(
      std::make_shared<VKCashflow>(std::make_shared<CashflowStructure>()),
      std::make_shared<VKExpense>(VKExpense{.structure = std::make_shared<ExpenseStructure>()}),
      std::make_shared<EmptyObject>(), std::make_shared<EmptyObject>(), defaultTrend(), defaultTrend(),
      std::make_shared<EmptyObject>(), std::make_shared<EmptyObject>(), defaultTransactionDetail(),
      defaultCategorySpendChart(), std::make_shared<EmptyObject>(),
      std::make_shared<VKTransactionList>(VKTransactionList{.structure = std::make_shared<TransactionListStructure>()}),
      std::make_shared<VKCategorySpendList>());
}

// ================================================================================================ The section

namespace {

// Shares the host's object by pointer instead of copying it; a null `theirs` keeps the current
// section.
template <class T>
void replaceWhenGiven(Ptr<T>& mine, const Ptr<T>& theirs) {
  if (theirs) mine = theirs;
}

}  // namespace

void CS::merge(const Ptr<ComponentSpecific>& other) {
  if (!other) return;
  // Merged sections change only a section this root holds (a hand-built root may lack one).
  if (cashflow && other->cashflow) {
    // Theme and structure are merged independently, and each step tolerates a null counterpart in
    // the host's section.
    cashflow->theme->merge(other->cashflow->theme);
    cashflow->structure->merge(other->cashflow->structure);
  }
  replaceWhenGiven(expense, other->expense);
  if (categorySpendChart && other->categorySpendChart) {
    categorySpendChart->structure->merge(other->categorySpendChart->structure);
    categorySpendChart->theme->merge(other->categorySpendChart->theme);
  }
  replaceWhenGiven(budgetSummary, other->budgetSummary);
  replaceWhenGiven(budgetForm, other->budgetForm);
  // A trend is only touched when this root holds one, and its merge ignores a null host trend.
  if (brandTrend) brandTrend->merge(other->brandTrend);
  if (categoryTrend) categoryTrend->merge(other->categoryTrend);
  replaceWhenGiven(activity, other->activity);
  replaceWhenGiven(categoryActivity, other->categoryActivity);
  // The whole detail record, structure and theme, comes from the host when given, with no
  // field-by-field overlay onto the defaults.
  replaceWhenGiven(transactionDetail, other->transactionDetail);
  replaceWhenGiven(brandList, other->brandList);
  replaceWhenGiven(transactionList, other->transactionList);
  replaceWhenGiven(categorySpendList, other->categorySpendList);
}

Ptr<CS> CS::decode(const JsonDecoder& d) {
  // Every section key is optional, so a host file can name only the components it changes.
  auto cashflow = d.optional<Ptr<VKCashflow>>("cashflow");
  auto expense = d.optional<Ptr<VKExpense>>("expense");
  auto budgetSummary = d.optional<Ptr<EmptyObject>>("budget-summary");
  auto budgetForm = d.optional<Ptr<EmptyObject>>("budget-form");
  auto brandTrend = d.optional<Ptr<VKTrend>>("brand-trend");
  auto categoryTrend = d.optional<Ptr<VKTrend>>("category-trend");
  auto activity = d.optional<Ptr<EmptyObject>>("activity");
  auto categoryActivity = d.optional<Ptr<EmptyObject>>("category-activity");
  auto transactionDetail = d.optional<Ptr<VKTransactionDetail>>("transaction-detail");
  auto categorySpendChart = d.optional<Ptr<CategorySpendChart>>("category-spend-chart");
  auto brandList = d.optional<Ptr<EmptyObject>>("brand-list");
  auto transactionList = d.optional<Ptr<VKTransactionList>>("transaction-list");
  auto categorySpendList = d.optional<Ptr<VKCategorySpendList>>("category-spend-list");
  // A decoded root holds exactly what the host gave: absent sections stay null (not defaulted) so the merge can
  // tell them apart.
  auto root = std::make_shared<ComponentSpecific>();
  // `value_or(nullptr)` turns each missing key into a null section. For example, input holding
  // only "expense" yields a root in which expense alone is non-null. All thirteen members are
  // assigned, so nothing from the default constructor survives.
  root->cashflow = cashflow.value_or(nullptr);
  root->expense = expense.value_or(nullptr);
  root->budgetSummary = budgetSummary.value_or(nullptr);
  root->budgetForm = budgetForm.value_or(nullptr);
  root->brandTrend = brandTrend.value_or(nullptr);
  root->categoryTrend = categoryTrend.value_or(nullptr);
  root->activity = activity.value_or(nullptr);
  root->categoryActivity = categoryActivity.value_or(nullptr);
  root->transactionDetail = transactionDetail.value_or(nullptr);
  root->categorySpendChart = categorySpendChart.value_or(nullptr);
  root->brandList = brandList.value_or(nullptr);
  root->transactionList = transactionList.value_or(nullptr);
  root->categorySpendList = categorySpendList.value_or(nullptr);
  return root;
}

void CS::encode(JsonEncoder& e) const {
  // A null section is skipped instead of written as JSON null. A default root therefore encodes
  // all thirteen keys, while a decoded root encodes only those it was given.
  const auto write = [&e](std::string_view key, const auto& section) {
    if (section) e.encode(key, section);
  };
  write("cashflow", cashflow);
  write("expense", expense);
  write("budget-summary", budgetSummary);
  write("budget-form", budgetForm);
  write("brand-trend", brandTrend);
  write("category-trend", categoryTrend);
  write("activity", activity);
  write("category-activity", categoryActivity);
  write("transaction-detail", transactionDetail);
  write("category-spend-chart", categorySpendChart);
  write("brand-list", brandList);
  write("transaction-list", transactionList);
  write("category-spend-list", categorySpendList);
}

}  // namespace vesk::config
