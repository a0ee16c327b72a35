#pragma once
// The frame every new-goal stage shares: the step indicator above, its content in a scroll area that reports
// scrolls, and its button below.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/ui/foundation/PageMeta.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct GoalStageFrame {
    std::shared_ptr<Config> config;
    PageMeta stageMeta;                              // the stage's own page context
    std::optional<std::int64_t> currentStep;         // none: no step indicator (the feedback stage)
    std::function<void(std::int64_t)> onStepTapped;  // none: the steps take no taps
    std::string buttonLabel;                         // already localized
    std::string buttonViewLabel;
    std::function<void()> onButtonTapped;
    bool busy;  // the stage's request runs: the button shows it and takes no tap

    platform::AnyView body(platform::AnyView content) const;
};

}  // namespace vesk
