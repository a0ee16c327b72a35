#pragma once
// The stages of the new-goal flow, in the order of the step indicators: a tapped step's index is the stage at
// that index of allCases.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vesk {

enum class GoalSettingStage { type, plan, summary, feedback };

struct GoalSettingStages {
    static constexpr std::array<GoalSettingStage, 4> allCases{GoalSettingStage::type, GoalSettingStage::plan,
                                                              GoalSettingStage::summary, GoalSettingStage::feedback};
    // The stage at `index` of allCases; none outside it.
    static std::optional<GoalSettingStage> at(std::int64_t index) {
        if (index < 0 || index >= std::int64_t(allCases.size())) return std::nullopt;
        return allCases[std::size_t(index)];
    }
};

constexpr std::string_view rawValue(GoalSettingStage stage) {
    switch (stage) {
        case GoalSettingStage::type: return "Type";
        case GoalSettingStage::plan: return "Plan";
        case GoalSettingStage::summary: return "Summary";
        case GoalSettingStage::feedback: return "Feedback";
    }
    return "";
}

inline std::optional<GoalSettingStage> goalSettingStage(std::string_view raw) {
    for (GoalSettingStage stage : GoalSettingStages::allCases) {
        if (rawValue(stage) == raw) return stage;
    }
    return std::nullopt;
}

}  // namespace vesk
