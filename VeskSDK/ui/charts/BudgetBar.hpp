#pragma once
// The kit's horizontal progress bar: a track across the width it is offered and, from the leading edge, a filled
// part of a given fraction of it. Budget tiles draw it thin for spent against budgeted, goal tiles for saved
// against target; the thick style is the one other look the palette offers.
#include <memory>

#include "VeskSDK/config/Config.hpp"
#include "platform/ui/UI.hpp"

namespace vesk {

class BudgetBar : public platform::View<BudgetBar> {
public:
    BudgetBar(std::shared_ptr<Config> config, bool rounded, bool forGoal, double percentFilled)
        : config(std::move(config)), rounded(rounded), forGoal(forGoal), percentFilled(percentFilled) {}

    // Colours of the current scheme's palette: thin style secondary at 0.8 over foreground at 0.1, thick style
    // foreground over secondary.
    platform::Color filledColor() const;
    platform::Color bgColor() const;

    // 4 points thin, 12 thick.
    double height() const { return forGoal ? 4 : 12; }
    // The filled width on `availableWidth`: the fraction is held to 0…1, and one that is not a number draws
    // nothing rather than a bar of undefined width.
    static double filledWidth(double availableWidth, double percentFilled);

    platform::AnyView body() const;

    std::shared_ptr<Config> config;
    bool rounded;
    bool forGoal;
    double percentFilled;

private:
    platform::Environment<platform::ColorScheme> colorScheme_{&platform::EnvironmentValues::colorScheme};
};

}  // namespace vesk
