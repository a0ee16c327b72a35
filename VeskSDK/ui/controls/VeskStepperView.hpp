#pragma once
// Progress through a fixed number of steps: dots joined by 100-point lines, the steps up to the current one at
// full strength, later ones faded. Every dot hands its index to `onTap` and reports "<viewId>_tapped".
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/ui/foundation/VeskComponent.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct VeskStepperView : platform::View<VeskStepperView>, VeskComponent<VeskStepperView> {
    VeskStepperView(std::string viewId, PageMeta parentMeta, std::int64_t totalSteps, std::int64_t currentStep,
                    std::function<void(std::int64_t)> onTap, std::shared_ptr<Config> config)
        : viewId(std::move(viewId)), parentMeta(std::move(parentMeta)), totalSteps(totalSteps),
          currentStep(currentStep), onTap(std::move(onTap)), config(std::move(config)) {}

    std::string viewId;
    PageMeta parentMeta;
    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    std::int64_t totalSteps = 0;
    std::int64_t currentStep = 0;
    std::function<void(std::int64_t)> onTap;
    std::shared_ptr<Config> config;

    platform::Color stepColor(std::int64_t step) const;
    // What a tap on the dot of `step` does: the callback, then the report.
    void tapped(std::int64_t step) const;
    platform::AnyView body() const;
};

}  // namespace vesk
