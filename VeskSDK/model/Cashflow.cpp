/*
 * Puts a period's income and spending into words and header blocks, and handles its JSON coding
 * and field-wise changes. difference drives both signifiesLoss and the summary sentence.
 */
#include "VeskSDK/model/Cashflow.hpp"

#include <cmath>

#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/core/Money.hpp"

namespace vesk {

double Cashflow::difference() const {
  // Both totals are taken as magnitudes before the Money subtraction, so the sign the back end
  // sends does not matter. Income 500 and spend -650 give -150.
  return (Money::of(std::fabs(totalIncome)) - Money::of(std::fabs(totalSpend))).value();
}

bool Cashflow::signifiesLoss() const { return difference() < 0; }

std::vector<std::string> Cashflow::summaryTexts() const {
  const double d = difference();
  // A difference of exactly 0 counts as earned, as in signifiesLoss.
  const bool loss = d < 0;
  return {
      tr(loss ? "vesk_sdk_str_you've_spent_" : "vesk_sdk_str_you've_earned_"),
      // The opening text ends in its own blank: the amount comes without asMoney's.
      laidOutMoney(asMoney(std::fabs(d), tr("vesk_sdk_str_aed"), /*signedAmount=*/true)),
      tr(loss ? "vesk_sdk_str__more_than_you_have_earned" : "vesk_sdk_str__more_than_you_have_spent"),
  };
}

DatePickerHeader Cashflow::expenseDatePickerHeader() const {
  // Both headers carry the total as sent, without the absolute value that difference uses, and
  // both set the red flag.
  return DatePickerHeader{tr("vesk_sdk_str_expenses"), totalSpend, std::nullopt, std::nullopt,
                          /*showRed=*/true, /*showAmount=*/true, /*showSubtitle=*/false};
}

DatePickerHeader Cashflow::incomeDatePickerHeader() const {
  return DatePickerHeader{tr("vesk_sdk_str_income"), totalIncome, std::nullopt, std::nullopt,
                          /*showRed=*/true, /*showAmount=*/true, /*showSubtitle=*/false};
}

Cashflow Cashflow::decode(const platform::JsonDecoder& d) {
  // Both totals are required; the dates are optional and kept as text.
  return Cashflow{d.require<double>("total_spend"), d.require<double>("total_income"),
                  d.optional<std::string>("start_date"), d.optional<std::string>("end_date")};
}

void Cashflow::encode(platform::JsonEncoder& e) const {
  e.encode("total_spend", totalSpend);
  e.encode("total_income", totalIncome);
  e.encodeIfPresent("start_date", startDate);
  e.encodeIfPresent("end_date", endDate);
}

Cashflow Cashflow::with(const Changes& c) const {
  Cashflow copy = *this;
  detail::applyChange(copy.totalSpend, c.totalSpend);
  detail::applyChange(copy.totalIncome, c.totalIncome);
  detail::applyChange(copy.startDate, c.startDate);
  detail::applyChange(copy.endDate, c.endDate);
  return copy;
}

}  // namespace vesk
