#pragma once
// The emoji rule of the kit's text inputs: a typed or pasted replacement that contains an emoji is refused whole
// unless the governing "allow-emoji" setting is on. Everything else (combining marks, right-to-left text,
// control characters) is taken as it is.
#include <string_view>

#include "VeskSDK/core/DateHelpers.hpp"

namespace vesk {

inline bool emojiRuleAccepts(bool allowEmoji, std::string_view replacement) {
    return allowEmoji || !containsEmoji(replacement);
}

}  // namespace vesk
