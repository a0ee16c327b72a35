#pragma once
// A period of a screen: from and to, either of which may be open.
#include <optional>

#include "platform/runtime/Clock.hpp"

namespace vesk {

struct Period {
    std::optional<platform::Date> from;
    std::optional<platform::Date> to;

    friend bool operator==(const Period&, const Period&) = default;
};

}  // namespace vesk
