#pragma once
// The summary banner of the cash-flow screen and the budget summary card.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VeskSDK/config/Config.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

// The coloured one-sentence banner that sums up a period; the part at `amountIndex` can be highlighted.
struct SummaryText : platform::View<SummaryText> {
    SummaryText(std::shared_ptr<Config> config, std::vector<std::string> texts, std::optional<int> amountIndex,
                std::optional<int> emphasizedIndex, bool success)
        : config(std::move(config)), texts(std::move(texts)), amountIndex(amountIndex),
          emphasizedIndex(emphasizedIndex), success(success) {}

    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    std::shared_ptr<Config> config;
    std::vector<std::string> texts;
    std::optional<int> amountIndex;
    std::optional<int> emphasizedIndex;  // carried, not drawn
    bool success;

    bool hasIcon() const;
    platform::Color bgColor() const;
    std::optional<platform::Color> highlightColor() const;
    platform::AnyView body() const;

private:
    std::string iconName() const;
};

}  // namespace vesk
