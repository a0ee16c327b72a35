#pragma once
// Money in and money out over a period, with the figures the cash-flow screen puts into words.

#include <optional>
#include <string>
#include <vector>

#include "VeskSDK/model/DatePickerHeader.hpp"
#include "VeskSDK/core/RecordCoding.hpp"

namespace vesk {

struct Cashflow {
  double totalSpend = 0;
  double totalIncome = 0;
  std::optional<std::string> startDate{};  // as sent, not parsed
  std::optional<std::string> endDate{};

  // |totalIncome| - |totalSpend|.
  double difference() const;
  // A negative difference; 0 is no loss.
  bool signifiesLoss() const;
  // The summary sentence in three pieces: "you've spent"/"you've earned", the money text of |difference|, and
  // "more than you have earned"/"... spent" (localized).
  std::vector<std::string> summaryTexts() const;
  // Header blocks carrying the totals as sent.
  DatePickerHeader expenseDatePickerHeader() const;
  DatePickerHeader incomeDatePickerHeader() const;

  static Cashflow decode(const platform::JsonDecoder& d);
  void encode(platform::JsonEncoder& e) const;

  struct Changes {
    std::optional<double> totalSpend{};
    std::optional<double> totalIncome{};
    std::optional<std::string> startDate{};
    std::optional<std::string> endDate{};
  };
  Cashflow with(const Changes& changes) const;

  auto fields() const { return std::tie(totalSpend, totalIncome, startDate, endDate); }
  friend bool operator==(const Cashflow& a, const Cashflow& b) { return recordsEqual(a, b); }
};

}  // namespace vesk
