#pragma once
// The amount axis beside the bar chart: steps + 1 compact amounts from the scale maximum at the top to 0 at the
// bottom, spread over the height the axis is given.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "VeskSDK/config/Config.hpp"
#include "platform/ui/UI.hpp"

namespace vesk {

class YAxis : public platform::View<YAxis> {
public:
    YAxis(double maxValue, std::int64_t steps, std::shared_ptr<Config> config)
        : maxValue(maxValue), steps(steps), config(std::move(config)) {}

    // Whole amounts, top first: |(steps - i) * m / steps| with m the scale maximum truncated toward zero, in integer
    // arithmetic. A maximum that is not finite reads 0, one beyond 64 bits the largest amount; without steps the
    // axis has its top label only.
    static std::vector<std::int64_t> amounts(double maxValue, std::int64_t steps);
    // The amounts as compact money texts without the currency.
    std::vector<std::string> labels() const;

    platform::AnyView body() const;

    double maxValue = 0;
    std::int64_t steps = 4;
    std::shared_ptr<Config> config;
};

}  // namespace vesk
