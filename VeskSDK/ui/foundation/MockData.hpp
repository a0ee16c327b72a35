#pragma once
// Sample records from which list screens draw their loading placeholders. Every read builds a new value.
#include <vector>

#include "VeskSDK/model/AllCategorySpend.hpp"
#include "VeskSDK/model/BrandSpend.hpp"
#include "VeskSDK/model/CategoryBudgetSpend.hpp"
#include "VeskSDK/model/CategorySpend.hpp"
#include "VeskSDK/model/Goal.hpp"
#include "VeskSDK/model/Savings.hpp"
#include "VeskSDK/model/VeskTransaction.hpp"

namespace vesk {

struct MockData {
    static VeskTransaction transaction();
    static std::vector<Goal> goals();
    // A savings plan with every rule on, and its month's figures.
    static Savings savings();
    static std::vector<BrandSpend> brands();
    static std::vector<CategorySpend> categories();
    // The same categories as one period's spending, with their total.
    static AllCategorySpend categorySpend();
    // The same categories, each with a budget and what was spent of it.
    static std::vector<CategoryBudgetSpend> categoryBudgets();
};

}  // namespace vesk
