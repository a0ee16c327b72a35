/*
 * Resolves the kit's resource bundle once per process and then returns the registered bundle on
 * each call. The search uses a folder named through setInstalledKitResources when it still exists,
 * and otherwise the platform's search for "VeskSDK".
 */
#include "VeskSDK/core/KitBundle.hpp"

#include <mutex>
#include <optional>
#include <string>
#include <system_error>

namespace vesk {
namespace {

// Function-local: the package's source sets it during the host's static initialisation.
std::optional<std::filesystem::path>& installedResources() {
    static std::optional<std::filesystem::path> directory;
    return directory;
}

std::optional<std::filesystem::path> locateKitResources() {
    std::error_code ec;
    // The error_code overload keeps a missing or unreadable folder from throwing; such a folder is
    // skipped.
    if (const auto& installed = installedResources(); installed && std::filesystem::is_directory(*installed, ec)) {
        return installed;
    }
    return platform::Bundle::locateResources("VeskSDK");
}

}  // namespace

bool setInstalledKitResources(std::filesystem::path directory) {
    installedResources() = std::move(directory);
    return true;
}

std::shared_ptr<const platform::Bundle> kitBundle() {
    static std::once_flag registered;
    std::call_once(registered, [] {
        // A bundle the host already registered wins. Because of call_once, a folder named after
        // the first kitBundle() call is never looked at.
        if (platform::Bundle::withIdentifier(kitBundleIdentifier)) return;  // the host pointed it elsewhere
        if (const auto directory = locateKitResources()) {
            platform::Bundle::registerBundle(std::string(kitBundleIdentifier), *directory);
        }
    });
    // Looked up on each call, so this is null when the search found nothing or the bundle was
    // later unregistered.
    return platform::Bundle::withIdentifier(kitBundleIdentifier);
}

}  // namespace vesk
