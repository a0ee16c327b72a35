#pragma once
// The one view that shows a money amount: its pieces ordered by the structure switches of the configuration, with
// the localized currency label, compact (K, M, B) or full; interactive amounts switch form at each tap.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "VeskSDK/config/Config.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

// The four pieces in display order (Money.hpp's components, placed by the three switches).
std::array<std::string, 4> amountPieces(double amount, const std::string& currency,
                                        const Config::Global::Structure& structure, bool compact);

struct AmountView : platform::View<AmountView> {
    AmountView(std::optional<double> amount, std::optional<platform::Font> font,
               std::optional<platform::Font> trailingFont, std::optional<platform::Color> foregroundColor,
               bool interactive, bool inCompactMode, std::optional<std::string> trailingText,
               std::shared_ptr<Config> config);

    double amount;
    std::optional<platform::Font> font;
    std::optional<platform::Font> trailingFont;
    std::optional<platform::Color> forgeoundColor;
    bool interactive;
    std::optional<std::string> trailingText;
    std::shared_ptr<Config> config;
    platform::State<bool> inCompactMode;

    std::array<std::string, 4> renderSequence() const;
    platform::Text buildContent() const;
    platform::AnyView body() const;
};

}  // namespace vesk
