#pragma once
// The kit's own resource bundle (string table, image assets, default VeskConfig), registered
// under its identifier the first time it is asked for.
#include <memory>
#include <string_view>

#include "platform/foundation/Bundle.hpp"

namespace vesk {

inline constexpr std::string_view kitBundleIdentifier = "com.vesk.VeskSDK";

// The kit's bundle; null when its resources cannot be found (or it was unregistered).
std::shared_ptr<const platform::Bundle> kitBundle();

}  // namespace vesk
