/*
 * Formats an amount by splitting it into sign, currency, integer and decimal parts with
 * `asMoneyComponents`. The parts are then joined in the order set by the config's structure flags.
 * The trailing piece can get a font of its own, and the result is held to a single line. The
 * `interactive` flag plays no part in the output.
 */
#include "VeskSDK/ui/charts/ChartAmount.hpp"

#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/ui/foundation/Money.hpp"
#include "platform/ui/Text.hpp"

namespace vesk::charts {

platform::AnyView amountView(double amount, std::optional<platform::Font> font,
                             std::optional<platform::Font> trailingFont, std::optional<platform::Color> color,
                             bool /*interactive*/, bool inCompactMode, const std::shared_ptr<Config>& config) {
    const auto& structure = *config->global->structure;
    const MoneyComponents parts = asMoneyComponents(amount, tr("vesk_sdk_str_aed"), structure.showAmountSign,
                                                    inCompactMode, structure.prefixAmountCurrency);
    std::string lead;
    std::string trailing;
    // With the currency first, the lead is sign, currency, space, integer when the sign is also
    // prefixed, and otherwise currency, space, sign, integer. The decimals are the trailing piece.
    // Otherwise the lead is sign, integer, decimals, and the currency follows after a space.
    if (structure.prefixAmountCurrency) {
        lead = (structure.prefixAmountSign ? parts.sign + parts.currency + " " : parts.currency + " " + parts.sign) +
               parts.integerPart;
        trailing = parts.decimalPart;
    } else {
        lead = parts.sign + parts.integerPart + parts.decimalPart;
        trailing = " " + parts.currency;
    }
    platform::Text tail(trailing);
    // The trailing piece uses `trailingFont`, or falls back to `font`. With neither set, it
    // inherits whatever font applies to the whole text.
    if (trailingFont || font) tail = tail.font(trailingFont ? *trailingFont : *font);
    platform::Text text = platform::Text(lead) + tail;
    return platform::AnyView(text).font(font).foregroundColor(color).lineLimit(1);
}

}  // namespace vesk::charts
