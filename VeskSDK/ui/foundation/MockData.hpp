#pragma once
// Sample records from which list screens draw their loading placeholders. Every read builds a new value.
#include <vector>

#include "VeskSDK/model/BrandSpend.hpp"
#include "VeskSDK/model/CategorySpend.hpp"
#include "VeskSDK/model/Goal.hpp"
#include "VeskSDK/model/VeskTransaction.hpp"

namespace vesk {

struct MockData {
    static VeskTransaction transaction();
    static std::vector<Goal> goals();
    static std::vector<BrandSpend> brands();
    static std::vector<CategorySpend> categories();
};

}  // namespace vesk
