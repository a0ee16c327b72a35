#pragma once
// The plan card of the new-goal flow.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VeskSDK/config/Config.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

// A titled card of label and value rows in the order of `dataKeys`; title, labels and values are localized.
struct VeskSummaryView : platform::View<VeskSummaryView> {
    VeskSummaryView(std::shared_ptr<Config> config, std::string title, std::map<std::string, std::string> data,
                    std::vector<std::string> dataKeys)
        : config(std::move(config)), title(std::move(title)), data(std::move(data)), dataKeys(std::move(dataKeys)) {}

    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    std::shared_ptr<Config> config;
    std::string title;
    std::map<std::string, std::string> data;
    std::vector<std::string> dataKeys;

    // The localized value of a row; empty when `data` lacks the key.
    std::string rowValue(const std::string& key) const;
    platform::AnyView body() const;
};

}  // namespace vesk
