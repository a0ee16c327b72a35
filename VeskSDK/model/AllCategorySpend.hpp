#pragma once
// The answer to "/category/spend": one row per category, in the order sent, and the period's total.

#include <optional>
#include <vector>

#include "VeskSDK/model/CategorySpend.hpp"

namespace vesk {

struct AllCategorySpend {
  std::optional<std::vector<CategorySpend>> spend{};
  std::optional<double> totalSpend{};

  static AllCategorySpend decode(const platform::JsonDecoder& d) {
    return AllCategorySpend{d.optional<std::vector<CategorySpend>>("spend"), d.optional<double>("total_spend")};
  }
  void encode(platform::JsonEncoder& e) const {
    e.encodeIfPresent("spend", spend);
    e.encodeIfPresent("total_spend", totalSpend);
  }
};

}  // namespace vesk
