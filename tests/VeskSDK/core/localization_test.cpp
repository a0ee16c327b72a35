/*
 * Tests how tr and trFormat choose a text. A key is looked up first in the host's main-bundle
 * table named by localizationTableName, which means Localizable when unset or empty. It is then
 * looked up in the kit's English table, and it comes back as itself when neither holds it.
 * HostBundle makes a fresh main bundle per test and writes tables into its en.lproj. The last test
 * scans the kit's sources for key literals and checks the kit table holds each one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "CoreFixtures.hpp"
#include "VeskSDK/core/KitBundle.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "platform/foundation/Bundle.hpp"

namespace vesk {
namespace {

namespace fs = std::filesystem;

// A host application bundle in a fresh directory, with the tables the test writes.
class HostBundle : public ::testing::Test {
protected:
    HostBundle() {
        // Adding the process id and the test name gives each test its own folder, so no table from
        // another test is found.
        directory = fs::temp_directory_path() / ("vesk-host-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(directory / "en.lproj");
        platform::Bundle::setMain(directory);
        kitBundle();  // registered before any test unregisters it
    }
    ~HostBundle() override { fs::remove_all(directory); }

    void writeTable(const std::string& name, const std::string& content) {
        std::ofstream(directory / "en.lproj" / (name + ".strings")) << content;
    }

    testing::CleanSharedState cleanState;
    testing::PinnedDeviceSettings settings;
    fs::path directory;
};

TEST_F(HostBundle, TheHostTableWinsKeyByKey) {
    writeTable("BankStrings", R"("vesk_sdk_str_apply" = "Use filters";)");
    VeskGlobals::shared().localizationTableName.set("BankStrings");
    // The host table supplies "apply", "reset" falls back to the kit's English text, and an
    // unknown key returns the key itself.
    EXPECT_EQ(tr("vesk_sdk_str_apply"), "Use filters");
    EXPECT_EQ(tr("vesk_sdk_str_reset"), "Reset");
    EXPECT_EQ(tr("vesk_sdk_str_no_such_key"), "vesk_sdk_str_no_such_key");
}

TEST_F(HostBundle, WithoutATableNameTheHostsDefaultTableIsUsed) {
    writeTable("Localizable", R"("vesk_sdk_str_apply" = "Apply now";)");
    // An unset name and an empty name both mean the host's Localizable table.
    for (const std::optional<std::string>& name : {std::optional<std::string>(), std::optional<std::string>("")}) {
        VeskGlobals::shared().localizationTableName.set(name);
        EXPECT_EQ(tr("vesk_sdk_str_apply"), "Apply now");
    }
}

TEST_F(HostBundle, AHostTextEqualToItsKeyCountsAsMissing) {
    // A host entry whose text equals its key counts as absent, so the kit's text is used instead.
    writeTable("Localizable", R"("vesk_sdk_str_apply" = "vesk_sdk_str_apply";)");
    EXPECT_EQ(tr("vesk_sdk_str_apply"), "Apply");
}

TEST_F(HostBundle, WithoutTheKitBundleMissingKeysComeBackAsKeys) {
    // The kit directory is saved so the bundle can be registered again afterwards; otherwise later
    // tests in the process would find no kit bundle.
    const fs::path kitDirectory = kitBundle()->directory();
    platform::Bundle::unregisterBundle(kitBundleIdentifier);
    EXPECT_EQ(tr("vesk_sdk_str_apply"), "vesk_sdk_str_apply");
    platform::Bundle::registerBundle(std::string(kitBundleIdentifier), kitDirectory);
}

TEST_F(HostBundle, AFormatTextIsFilledInWithoutPrintf) {
    // Only %d and %% are filled in. %s and %n are copied as plain text and never read as
    // arguments.
    writeTable("Localizable", R"("vesk_sdk_str_transaction_count" = "%s %n %d transactions, 100%%";)");
    EXPECT_EQ(trFormat("vesk_sdk_str_transaction_count", 12), "%s %n 12 transactions, 100%");
    // With no host entry, the kit's English format is filled in.
    EXPECT_EQ(trFormat("vesk_sdk_str_x_days_left", 3), "3 days left");
}

// Every key the kit's sources name has an English text.
TEST(KitStringTable, HoldsEveryKeyTheKitUses) {
    const auto kit = kitBundle();
    ASSERT_NE(kit, nullptr);
    // The build tree's bundle is a link to the sources' resources, which it resolves to.
    const fs::path sources = kit->directory().parent_path();
    // Any character a key may hold ("vesk_sdk_str_/week", "vesk_sdk_str_you've_spent_"), up to the closing quote.
    const std::regex keyPattern(R"re("(vesk_sdk_str_[^"\\\s]+)")re");
    // A set keeps the missing keys unique and sorted, so the failure message names the
    // alphabetically first one.
    std::set<std::string> missing;
    for (const auto& entry : fs::recursive_directory_iterator(sources)) {
        const auto extension = entry.path().extension();
        if (extension != ".cpp" && extension != ".hpp") continue;
        std::ifstream file(entry.path());
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        for (std::sregex_iterator it(text.begin(), text.end(), keyPattern), end; it != end; ++it) {
            const std::string key = (*it)[1];
            // Each key is looked up only in the kit's Localizable table for English.
            if (!kit->findLocalizedString(key, "Localizable", {"en"})) missing.insert(key);
        }
    }
    EXPECT_TRUE(missing.empty()) << "first missing key: " << (missing.empty() ? "" : *missing.begin());
}

}  // namespace
}  // namespace vesk
