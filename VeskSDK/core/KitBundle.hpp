#pragma once
// The kit's own resource bundle (string table, image assets, default VeskConfig), registered
// under its identifier the first time it is asked for.
//
// Where it is looked for, in order: a bundle the host registered under `kitBundleIdentifier`
// itself; the folder an installed package named (`setInstalledKitResources`, called by the
// object that find_package(VeskSDK) compiles and puts on the host's link line); "VeskSDK" beside
// the binary that holds the kit, or in its "../share" (an installed prefix, or the build tree,
// which mirrors one).
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/foundation/Bundle.hpp"

namespace vesk {

inline constexpr std::string_view kitBundleIdentifier = "com.vesk.VeskSDK";

// The kit's bundle; null when its resources cannot be found (or it was unregistered).
std::shared_ptr<const platform::Bundle> kitBundle();

// Names the folder of an installed package's resources; returns true so it can initialise a constant.
bool setInstalledKitResources(std::filesystem::path directory);

}  // namespace vesk
