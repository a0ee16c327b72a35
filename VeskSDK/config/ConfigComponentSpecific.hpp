#pragma once
// The per-component half of the configuration tree (`Config::ComponentSpecific`, key "component-specific"): one
// section per component with settings of its own, and empty sections for those without.
//
// Every section is optional in the asset (absent or null: the host does not give it). Inside a section every key is
// required, flags are booleans, lengths doubles, colours texts ("" = clear). Some sections are merged field by field
// into the default objects, the others are replaced whole by the host's object (see `merge`).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VeskSDK/config/ConfigNode.hpp"

namespace vesk::config {

class ComponentSpecific {
 public:
  // ---------------------------------------------------------------------------------------------- Cash flow
  struct CashflowStructure {
    bool showTopAmount = false;
    bool showChartCenterAmount = true;
    bool showChartCenterLabel = false;
    double chartStrokeWidth = 10;
    double chartStrokeOffset = 0;
    bool chartRoundStrokeCap = false;
    bool alertBeforeTiles = true;
    bool incomeBeforeExpense = false;

    void merge(const std::shared_ptr<CashflowStructure>& other);
    static std::shared_ptr<CashflowStructure> decode(const platform::JsonDecoder& d);
    void encode(platform::JsonEncoder& e) const;
  };

  struct CashflowColors {
    std::string expense;
    std::string income;

    static std::shared_ptr<CashflowColors> decode(const platform::JsonDecoder& d);
    void encode(platform::JsonEncoder& e) const;
  };

  struct CashflowColorTheme {
    std::shared_ptr<CashflowColors> light;
    std::shared_ptr<CashflowColors> dark;

    static std::shared_ptr<CashflowColorTheme> makeDefault();
    void merge(const std::shared_ptr<CashflowColorTheme>& other);
    static std::shared_ptr<CashflowColorTheme> decode(const platform::JsonDecoder& d);
    void encode(platform::JsonEncoder& e) const;
  };

  struct VKCashflow {
    // A section without a theme gets a fresh default cash-flow colour theme.
    explicit VKCashflow(std::shared_ptr<CashflowStructure> structure,
                        std::shared_ptr<CashflowColorTheme> theme = nullptr);

    std::shared_ptr<CashflowStructure> structure;
    std::shared_ptr<CashflowColorTheme> theme;

    static std::shared_ptr<VKCashflow> decode(const platform::JsonDecoder& d);
    void encode(platform::JsonEncoder& e) const;
  };

  // ---------------------------------------------------------------------------------------------- Expense
  struct ExpenseStructure {
    bool showTopAmount = false;
    bool useTileDivider = false;

    static std::shared_ptr<ExpenseStructure> decode(const platform::JsonDecoder& d);
    void encode(platform::JsonEncoder& e) const;
  };

  struct VKExpense {
    std::shared_ptr<ExpenseStructure> structure;

    static std::shared_ptr<VKExpense> decode(const platform::JsonDecoder& d);
    void encode(platform::JsonEncoder& e) const;
  };

  // ---------------------------------------------------------------------------------------------- Category donut
  struct CategorySpendChartStructure {
    bool showChartCenterAmount = true;
    bool showChartCenterLabel = false;
    double chartStrokeWidth = 10;
    double chartStrokeOffset = 0;
    bool chartRoundStrokeCap = false;
    bool useCardsForAnnotation = true;
    double annotationBorderRadius = 100;

    void merge(const std::shared_ptr<CategorySpendChartStructure>& other);
    static std::shared_ptr<CategorySpendChartStructure> decode(const platform::JsonDecoder& d);
    void encode(platform::JsonEncoder& e) const;
  };

  struct CategorySpendChartColors {
    std::vector<std::string> segmentColors;  // any length; taken whole
    std::string annotationBg;

    static std::shared_ptr<CategorySpendChartColors> decode(const platform::JsonDecoder& d);
    void encode(platform::JsonEncoder& e) const;
  };

  struct CategorySpendChartColorTheme {
    std::shared_ptr<CategorySpendChartColors> light;
    std::shared_ptr<CategorySpendChartColors> dark;

    static std::shared_ptr<CategorySpendChartColorTheme> makeDefault();
    void merge(const std::shared_ptr<CategorySpendChartColorTheme>& other);
    static std::shared_ptr<CategorySpendChartColorTheme> decode(const platform::JsonDecoder& d);
    void encode(platform::JsonEncoder& e) const;
  };

  struct CategorySpendChart {
    // A section without a theme gets a fresh default donut colour theme.
    explicit CategorySpendChart(std::shared_ptr<CategorySpendChartStructure> structure,
                                std::shared_ptr<CategorySpendChartColorTheme> theme = nullptr);

    std::shared_ptr<CategorySpendChartStructure> structure;
    std::shared_ptr<CategorySpendChartColorTheme> theme;

    static std::shared_ptr<CategorySpendChart> decode(const platform::JsonDecoder& d);
    void encode(platform::JsonEncoder& e) const;
  };

  // ---------------------------------------------------------------------------------------------- Trends
  struct TrendStructure {
    double iconSize = 17;
    double barPadding = 7.5;
    double chartStrokeWidth = 6;
    double strokeCapRadius = 0;
    bool useCardChart = true;
    bool useTileDivider = false;

    static std::shared_ptr<TrendStructure> decode(const platform::JsonDecoder& d);
    void encode(platform::JsonEncoder& e) const;
  };

  struct VKTrend {
    std::shared_ptr<TrendStructure> structure;

    void merge(const std::shared_ptr<VKTrend>& other);
    static std::shared_ptr<VKTrend> decode(const platform::JsonDecoder& d);
    void encode(platform::JsonEncoder& e) const;
  };

  // ---------------------------------------------------------------------------------------------- Transaction detail
  struct TransactionDetailStructure {
    double logoSize = 44;
    double logoBorderRadius = 100;
    bool showReportFieldLabel = true;
    bool useCenteredLayout = false;
    bool showReportIcon = true;
    bool showCategoryIcon = true;
    bool allowCancelReport = true;
    bool useTileDividerForCategories = true;
    std::int64_t maxTagLength = 12;
    bool showTime = false;

    static std::shared_ptr<TransactionDetailStructure> decode(const platform::JsonDecoder& d);
    void encode(platform::JsonEncoder& e) const;
  };

  struct TransactionDetailColors {
    std::string reportedText, reportedBg, closedText, closedBg, updatedText, updatedBg, tagText, tagBg;

    static std::shared_ptr<TransactionDetailColors> decode(const platform::JsonDecoder& d);
    void encode(platform::JsonEncoder& e) const;
  };

  struct TransactionDetailTheme {
    std::shared_ptr<TransactionDetailColors> light;
    std::shared_ptr<TransactionDetailColors> dark;

    static std::shared_ptr<TransactionDetailTheme> decode(const platform::JsonDecoder& d);
    void encode(platform::JsonEncoder& e) const;
  };

  struct VKTransactionDetail {
    std::shared_ptr<TransactionDetailStructure> structure;
    std::shared_ptr<TransactionDetailTheme> theme;

    static std::shared_ptr<VKTransactionDetail> decode(const platform::JsonDecoder& d);
    void encode(platform::JsonEncoder& e) const;
  };

  // ---------------------------------------------------------------------------------------------- Lists
  struct TransactionListStructure {
    bool showTrailingRoundedIndicator = true;
    bool showTrailingCategoryIcon = true;
    bool showTime = false;

    static std::shared_ptr<TransactionListStructure> decode(const platform::JsonDecoder& d);
    void encode(platform::JsonEncoder& e) const;
  };

  struct VKTransactionList {
    std::shared_ptr<TransactionListStructure> structure;

    static std::shared_ptr<VKTransactionList> decode(const platform::JsonDecoder& d);
    void encode(platform::JsonEncoder& e) const;
  };

  struct VKCategorySpendList {
    double categoryBudgetIncrement = 50;

    static std::shared_ptr<VKCategorySpendList> decode(const platform::JsonDecoder& d);
    void encode(platform::JsonEncoder& e) const;
  };

  // Sections of components without settings: any non-null JSON value is accepted and ignored; encodes as {}.
  struct EmptyObject {
    static std::shared_ptr<EmptyObject> decode(const platform::JsonDecoder& d);
    void encode(platform::JsonEncoder& e) const;
  };

  // ---------------------------------------------------------------------------------------------- The section
  // Brand trend, category trend, transaction detail and category spend chart default to their default sections
  // when left out; the other sections default to absent.
  explicit ComponentSpecific(
      std::shared_ptr<VKCashflow> cashflow = nullptr, std::shared_ptr<VKExpense> expense = nullptr,
      std::shared_ptr<EmptyObject> budgetSummary = nullptr, std::shared_ptr<EmptyObject> budgetForm = nullptr,
      std::optional<std::shared_ptr<VKTrend>> brandTrend = std::nullopt,
      std::optional<std::shared_ptr<VKTrend>> categoryTrend = std::nullopt,
      std::shared_ptr<EmptyObject> activity = nullptr, std::shared_ptr<EmptyObject> categoryActivity = nullptr,
      std::optional<std::shared_ptr<VKTransactionDetail>> transactionDetail = std::nullopt,
      std::optional<std::shared_ptr<CategorySpendChart>> categorySpendChart = std::nullopt,
      std::shared_ptr<EmptyObject> brandList = nullptr, std::shared_ptr<VKTransactionList> transactionList = nullptr,
      std::shared_ptr<VKCategorySpendList> categorySpendList = nullptr);

  // A null pointer is an absent section (only possible before a load: the defaults carry all thirteen).
  std::shared_ptr<VKCashflow> cashflow;
  std::shared_ptr<VKExpense> expense;
  std::shared_ptr<EmptyObject> budgetSummary;
  std::shared_ptr<EmptyObject> budgetForm;
  std::shared_ptr<VKTrend> brandTrend;
  std::shared_ptr<VKTrend> categoryTrend;
  std::shared_ptr<EmptyObject> activity;
  std::shared_ptr<EmptyObject> categoryActivity;
  std::shared_ptr<VKTransactionDetail> transactionDetail;
  std::shared_ptr<CategorySpendChart> categorySpendChart;
  std::shared_ptr<EmptyObject> brandList;
  std::shared_ptr<VKTransactionList> transactionList;
  std::shared_ptr<VKCategorySpendList> categorySpendList;

  // A new section root of new objects holding all thirteen default sections.
  static std::shared_ptr<ComponentSpecific> defaultComponentSpecific();

  void merge(const std::shared_ptr<ComponentSpecific>& other);
  static std::shared_ptr<ComponentSpecific> decode(const platform::JsonDecoder& d);
  void encode(platform::JsonEncoder& e) const;

  // Default records of single sections (new objects on every call).
  static std::shared_ptr<VKTrend> defaultTrend();
  static std::shared_ptr<VKTransactionDetail> defaultTransactionDetail();
  static std::shared_ptr<CategorySpendChart> defaultCategorySpendChart();
};

}  // namespace vesk::config
