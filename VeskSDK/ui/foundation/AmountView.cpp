/*
 * Builds the text of a money amount from four ordered pieces and shows it, optionally as a button
 * that flips between compact and full form. renderSequence passes the configured structure and the
 * current compact state to amountPieces, buildContent joins the pieces and the trailing text into
 * one text, and body applies font and colour.
 */
#include "VeskSDK/ui/foundation/AmountView.hpp"

#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/core/Money.hpp"
#include "platform/ui/Button.hpp"

namespace vesk {

std::array<std::string, 4> amountPieces(double amount, const std::string& currency,
                                        const Config::Global::Structure& structure, bool compact) {
    auto parts = asMoneyComponents(amount, currency, structure.showAmountSign, compact);
    std::array<std::string, 4> pieces;
    std::size_t n = 0;
    // Every switch combination appends exactly four pieces, so n stays within the array: one sign
    // slot (leading sign, trailing sign or empty), one currency, the integer part and the decimal
    // part. With the sign shown and prefixed and the currency prefixed, the pieces are [sign,
    // currency + " ", integer, decimal]; with the currency suffixed, they are [sign, integer,
    // decimal, " " + currency].
    auto append = [&](std::string piece) { pieces[n++] = std::move(piece); };
    if (structure.showAmountSign && structure.prefixAmountSign) append(parts.sign);
    if (structure.prefixAmountCurrency) append(parts.currency + " ");
    if (!structure.showAmountSign) {
        append("");
    } else if (!structure.prefixAmountSign) {
        append(parts.sign);
    }
    append(parts.integerPart);
    append(parts.decimalPart);
    if (!structure.prefixAmountCurrency) append(" " + parts.currency);
    return pieces;
}

// An absent amount shows as 0; inCompactMode only seeds the stored state that taps then flip.
AmountView::AmountView(std::optional<double> amount, std::optional<platform::Font> font,
                       std::optional<platform::Font> trailingFont, std::optional<platform::Color> foregroundColor,
                       bool interactive, bool inCompactMode, std::optional<std::string> trailingText,
                       std::shared_ptr<Config> config)
    : amount(amount.value_or(0)),
      font(std::move(font)),
      trailingFont(std::move(trailingFont)),
      forgeoundColor(foregroundColor),
      interactive(interactive),
      trailingText(std::move(trailingText)),
      config(std::move(config)),
      inCompactMode(inCompactMode) {}

std::array<std::string, 4> AmountView::renderSequence() const {
    return amountPieces(amount, tr("vesk_sdk_str_aed"), *config->global->structure, *inCompactMode);
}

platform::Text AmountView::buildContent() const {
    auto pieces = renderSequence();
    // pieces[3] is whatever lands last: the trailing currency, or the decimal part when the
    // currency is prefixed. The trailing font goes to that piece.
    platform::Text last(pieces[3]);
    if (trailingFont) {
        last = last.font(*trailingFont);
    } else if (font) {
        last = last.font(*font);
    }
    return platform::Text(pieces[0]) + platform::Text(pieces[1]) + platform::Text(pieces[2]) + last +
           platform::Text(trailingText.value_or(""));
}

platform::AnyView AmountView::body() const {
    platform::AnyView label = buildContent();
    if (font) label = label.font(*font);
    if (forgeoundColor) label = label.foregroundColor(*forgeoundColor);
    if (!interactive) return label;
    // The tap flips the stored compact state that renderSequence reads, so the amount redraws in
    // the other form.
    return platform::Button([compact = inCompactMode] { compact.set(!*compact); }, label);
}

}  // namespace vesk
