#pragma once
// How the allocation screen splits the customer's savings over the goals in progress.
#include <array>
#include <string_view>
#include <utility>

#include "VeskSDK/features/savings/ChoiceList.hpp"

namespace vesk {

enum class SavingAllocationType { equal, percentage };

template <>
struct ChoiceTable<SavingAllocationType> {
    static constexpr std::string_view typeName = "SavingAllocationType";
    static constexpr std::array<std::pair<SavingAllocationType, std::string_view>, 2> cases{{
        {SavingAllocationType::equal, "add_equally"},
        {SavingAllocationType::percentage, "percentage"},
    }};
};

}  // namespace vesk
