#pragma once
// The step card spending is rounded up to. The raw value is also the localization key of the step's label;
// roundAnchorMap is the one place where a step meets its factor (the text of RoundUp.factor).
#include <array>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "VeskSDK/features/savings/ChoiceList.hpp"

namespace vesk {

enum class SavingsRoundAnchor { one, five, ten, twenty };

template <>
struct ChoiceTable<SavingsRoundAnchor> {
    static constexpr std::string_view typeName = "SavingsRoundAnchor";
    static constexpr std::array<std::pair<SavingsRoundAnchor, std::string_view>, 4> cases{{
        {SavingsRoundAnchor::one, "vesk_sdk_str_nearest_aed"},
        {SavingsRoundAnchor::five, "vesk_sdk_str_nearest_5_aed"},
        {SavingsRoundAnchor::ten, "vesk_sdk_str_nearest_10_aed"},
        {SavingsRoundAnchor::twenty, "vesk_sdk_str_nearest_20_aed"},
    }};
};

// The round-up factor of every step; made once, on first use.
const std::unordered_map<SavingsRoundAnchor, double>& roundAnchorMap();

}  // namespace vesk
