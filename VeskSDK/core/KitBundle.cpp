#include "VeskSDK/core/KitBundle.hpp"

#include <mutex>
#include <string>

namespace vesk {

std::shared_ptr<const platform::Bundle> kitBundle() {
    static std::once_flag registered;
    std::call_once(registered, [] {
#ifdef VESK_KIT_BUNDLE_DIR
        const auto directory = platform::Bundle::locateResources("VeskSDK", std::filesystem::path(VESK_KIT_BUNDLE_DIR));
#else
        const auto directory = platform::Bundle::locateResources("VeskSDK");
#endif
        if (directory) platform::Bundle::registerBundle(std::string(kitBundleIdentifier), *directory);
    });
    return platform::Bundle::withIdentifier(kitBundleIdentifier);
}

}  // namespace vesk
