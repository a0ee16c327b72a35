#include "VeskSDK/core/Localization.hpp"

#include "platform/foundation/NumberFormatter.hpp"

namespace vesk {

std::string tr(std::string_view key) { return std::string(key); }

std::string trFormat(std::string_view key, std::int64_t value) {
    return platform::formatLocalizedInteger(tr(key), value);
}

}  // namespace vesk
