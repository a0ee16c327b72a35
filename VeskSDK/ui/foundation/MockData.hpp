#pragma once
// Sample records from which list screens draw their loading placeholders. Every read builds a new value.
#include <vector>

#include "VeskSDK/model/BrandSpend.hpp"
#include "VeskSDK/model/CategoryBudgetSpend.hpp"
#include "VeskSDK/model/CategorySpend.hpp"
#include "VeskSDK/model/Goal.hpp"
#include "VeskSDK/model/VeskTransaction.hpp"

namespace vesk {

struct MockData {
    static VeskTransaction transaction();
    static std::vector<Goal> goals();
    static std::vector<BrandSpend> brands();
    static std::vector<CategorySpend> categories();
    // The same categories, each with a budget and what was spent of it.
    static std::vector<CategoryBudgetSpend> categoryBudgets();
};

}  // namespace vesk
