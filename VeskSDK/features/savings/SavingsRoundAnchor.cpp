/*
 * Maps each round-up step to the factor it rounds spending up to; the map is a function-local
 * static, built once and shared by every caller.
 */
#include "VeskSDK/features/savings/SavingsRoundAnchor.hpp"

namespace vesk {

const std::unordered_map<SavingsRoundAnchor, double>& roundAnchorMap() {
    static const std::unordered_map<SavingsRoundAnchor, double> map{
        {SavingsRoundAnchor::one, 1.0},
        {SavingsRoundAnchor::five, 5.0},
        {SavingsRoundAnchor::ten, 10.0},
        {SavingsRoundAnchor::twenty, 20.0},
    };
    return map;
}

}  // namespace vesk
