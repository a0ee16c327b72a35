/*
 * Tests where kitBundle finds the kit's resources: in the default location beside the library, in
 * an installed-resources folder when that folder exists, or in a bundle the host registered under
 * the kit's identifier, which takes precedence.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "VeskSDK/core/KitBundle.hpp"

// Each case runs in a process of its own: the kit looks for its bundle once per process.
namespace vesk {
namespace {

namespace fs = std::filesystem;

// Builds a minimal bundle with one English strings table. The process id in the name keeps
// concurrent test processes from sharing a folder.
fs::path madeBundle(const std::string& name) {
    const fs::path directory = fs::temp_directory_path() / ("vesk-bundle-" + name + "-" + std::to_string(::getpid()));
    fs::create_directories(directory / "en.lproj");
    std::ofstream(directory / "en.lproj" / "Localizable.strings") << "\"k\" = \"v\";\n";
    return directory;
}

TEST(KitBundle, FoundBesideTheBuildTreeAsBesideAnInstalledLibrary) {
    const auto kit = kitBundle();
    ASSERT_NE(kit, nullptr);
    EXPECT_TRUE(fs::exists(kit->directory() / "VeskConfig.json"));
    EXPECT_TRUE(fs::exists(kit->directory() / "en.lproj"));
}

TEST(KitBundle, AnInstalledPackagesFolderComesFirst) {
    const fs::path installed = madeBundle("installed");
    // This is set before any kitBundle call in this process, so the lookup sees it.
    setInstalledKitResources(installed);
    ASSERT_NE(kitBundle(), nullptr);
    EXPECT_EQ(kitBundle()->directory(), installed);
    fs::remove_all(installed);
}

TEST(KitBundle, AFolderThatIsNotThereIsPassedOver) {
    // A missing folder falls through to the default location, which still holds VeskConfig.json.
    setInstalledKitResources("/nonexistent/vesk/share/VeskSDK");
    ASSERT_NE(kitBundle(), nullptr);
    EXPECT_TRUE(fs::exists(kitBundle()->directory() / "VeskConfig.json"));
}

TEST(KitBundle, ABundleTheHostRegisteredWins) {
    const fs::path hosts = madeBundle("host");
    platform::Bundle::registerBundle(std::string(kitBundleIdentifier), hosts);
    ASSERT_NE(kitBundle(), nullptr);
    EXPECT_EQ(kitBundle()->directory(), hosts);
    fs::remove_all(hosts);
}

}  // namespace
}  // namespace vesk
