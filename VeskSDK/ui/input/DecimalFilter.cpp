#include "VeskSDK/ui/input/DecimalFilter.hpp"

#include <algorithm>

#include "platform/foundation/Unicode.hpp"

namespace vesk {

std::string keepingDecimalCharacters(std::string_view text) {
    static constexpr std::string_view allowed = "0123456789.";
    std::string kept;
    for (const auto& character : platform::unicode::graphemeClusters(text))
        if (character.size() == 1 && allowed.find(character[0]) != std::string_view::npos) kept += character;
    return kept;
}

std::size_t decimalPointCount(std::string_view text) { return std::size_t(std::count(text.begin(), text.end(), '.')); }

}  // namespace vesk
