#pragma once
// How often the savings plan's fixed amount is set aside; the raw value is the text of FixedAmount.frequency.
#include <array>
#include <string_view>
#include <utility>

#include "VeskSDK/features/savings/ChoiceList.hpp"

namespace vesk {

enum class SaveFrequency { monthly, weekly };

template <>
struct ChoiceTable<SaveFrequency> {
    static constexpr std::string_view typeName = "SaveFrequency";
    static constexpr std::array<std::pair<SaveFrequency, std::string_view>, 2> cases{{
        {SaveFrequency::monthly, "monthly"},
        {SaveFrequency::weekly, "weekly"},
    }};
};

}  // namespace vesk
