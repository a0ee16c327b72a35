/*
 * Renders one tag as a pill button. resolvedLabel shortens the text by the transaction-detail
 * limit, and the two colour methods pick the fill and stroke from the selected and disabled flags.
 */
#include "VeskSDK/ui/controls/VeskTag.hpp"

#include <algorithm>

#include "VeskSDK/ui/controls/PillLayout.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "platform/foundation/Unicode.hpp"
#include "platform/ui/Button.hpp"

namespace vesk {

std::string shortenedTag(const std::string& label, std::optional<std::int64_t> maxLength) {
    auto n = std::int64_t(platform::unicode::graphemeCount(label));
    // Without a limit, a 15-character label keeps 9 characters plus the dots, 12 in all; labels of
    // 12 or fewer stay whole.
    if (!maxLength) return n <= 12 ? label : platform::unicode::graphemePrefix(label, 9) + "...";
    std::int64_t m = *maxLength;
    if (m >= n) return label;
    // A negative limit keeps nothing of the label.
    std::int64_t kept = std::max<std::int64_t>(0, m >= 8 ? m - 3 : m);
    return platform::unicode::graphemePrefix(label, std::size_t(kept)) + "...";
}

platform::Color VeskTag::activeBgColor() const {
    // A disabled tag that is selected gets no fill, and, being selected, no stroke either.
    if (!selected || disabled) return platform::Color::clear;
    return paletteColor(paletteFor(*config, *colorScheme).secondary, 0.2);
}

platform::Color VeskTag::strokeColor() const {
    return selected ? platform::Color::clear : paletteColor(paletteFor(*config, *colorScheme).primary, 0.1);
}

std::string VeskTag::resolvedLabel() const {
    const auto& detail = config->componentSpecific->transactionDetail;
    // With no transaction-detail section, the 12-character default rule applies.
    return shortenedTag(label, detail ? std::optional(detail->structure->maxTagLength) : std::nullopt);
}

platform::AnyView VeskTag::body() const {
    auto pill = pillLayout(resolvedLabel(),
                           PillStyle{double(config->global->cards->radiusSmall), activeBgColor(), strokeColor(),
                                     selected ? config->h2() : config->actionFont(),
                                     paletteColor(paletteFor(*config, *colorScheme).foreground)});
    auto action = onTap;
    return platform::Button([action] { if (action) action(); }, pill).disabled(disabled).fixedSize(true, false);
}

}  // namespace vesk
