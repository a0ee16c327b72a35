#pragma once
// The row of one transfer of a goal: an icon by the transfer's type in a thin ring, the type as the title, the
// date and time as written, and the amount (compact first; a tap shows it in full). Display only: callers attach
// their own tap logging.
#include <memory>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/model/Transfer.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct GoalTxTile : platform::View<GoalTxTile> {
    GoalTxTile(Transfer model, std::shared_ptr<Config> config) : model(std::move(model)), config(std::move(config)) {}

    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    Transfer model;
    std::shared_ptr<Config> config;

    platform::AnyView body() const;
};

}  // namespace vesk
