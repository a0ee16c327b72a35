/*
 * Exercises the strings-file parser and the directory-backed Bundle that reads it. Parsing turns
 * quoted key and value pairs into a table, or fails with a line number and a message. Lookups walk
 * the preferred languages, then English, then Base, and fall back to the key itself. Data and
 * image assets are found by bare name at the bundle root. A bundle that has already read its files
 * still sees later changes, and process-wide main and registered bundles are reached by
 * identifier.
 */
#include "platform/foundation/Bundle.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <random>

using namespace platform;
namespace fs = std::filesystem;

namespace {

// A bundle directory made fresh for each test and removed afterwards.
class TemporaryBundle : public ::testing::Test {
protected:
    // A random suffix keeps the directories of separate runs apart; the destructor removes the
    // whole tree even when an assertion ends the test early.
    TemporaryBundle() {
        std::random_device random;
        root = fs::temp_directory_path() / ("vesk-bundle-" + std::to_string(random()));
        fs::create_directories(root);
    }
    ~TemporaryBundle() override { fs::remove_all(root); }

    // Parent directories are made first because an ofstream does not create them; binary mode
    // writes the bytes unchanged.
    void write(const fs::path& relative, std::string_view bytes) {
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative, std::ios::binary) << bytes;
    }

    fs::path root;
};

// Reads from the default table, so tests that only vary languages stay short.
std::string lookup(const Bundle& bundle, std::string_view key, std::vector<std::string> languages) {
    return bundle.localizedString(key, Bundle::defaultTable, languages);
}

}  // namespace

// ------------------------------------------------------------------------------------ strings files

TEST(StringsFile, ReadsPairsCommentsAndEscapes) {
    auto table = parseStringsFile(
        "\xef\xbb\xbf/* Greeting shown on the home screen */\n"
        "\"greeting\" = \"Hello, \\\"you\\\"\";\n"
        "// line comment\n"
        "\"multi\"=\"a\\nb\\tc\\\\d\\'e\";\n"
        "\"unicode\" = \"caf\\u00e9 \\U0001\\uD83D\\uDE00\";\n"
        "\"raw\" = \"\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7\";\n"
        "\"twice\" = \"first\"; \"twice\" = \"second\";\n"
        "\"\" = \"empty key\";");
    ASSERT_TRUE(table) << table.error().line << ": " << table.error().message;
    EXPECT_EQ(table->at("greeting"), "Hello, \"you\"");
    EXPECT_EQ(table->at("multi"), "a\nb\tc\\d'e");
    EXPECT_EQ(table->at("unicode"), "caf\xc3\xa9 \x01\xf0\x9f\x98\x80");
    EXPECT_EQ(table->at("raw"), "\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7");
    EXPECT_EQ(table->at("twice"), "second");
    EXPECT_EQ(table->at(""), "empty key");
    // Six, not seven: the repeated key is counted once.
    EXPECT_EQ(table->size(), 6u);
}

TEST(StringsFile, EmptyOrCommentOnlyIsAnEmptyTable) {
    // Whitespace and comments alone give a table with no entries rather than an error.
    for (std::string_view text : {"", "   \n\n", "/* nothing */ // here"}) {
        auto table = parseStringsFile(text);
        ASSERT_TRUE(table) << text;
        EXPECT_TRUE(table->empty());
    }
}

TEST(StringsFile, RefusesAnythingElseWithItsLine) {
    struct Case {
        std::string text;
        int line;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"\"a\" = \"b\"", 1, "expected \";\" after the value"},
        {"\"a\" \"b\";", 1, "expected \"=\" after the key"},
        {"\n\nkey = \"b\";", 3, "expected a quoted key"},
        {"\"a\" = b;", 1, "expected a quoted value"},
        {"\"a\" = \"b\\q\";", 1, "unknown escape \"\\q\""},
        {"\"a\" = \"unterminated;\n", 2, "unterminated value"},
        {"/* never closed", 1, "unterminated comment"},
        {"\"a\" = \"\\u12\";", 1, "\\u needs four hexadecimal digits"},
        {"\"a\" = \"\\uD83D\";", 1, "unpaired high surrogate"},
        {"\"a\" = \"\\uDE00\";", 1, "unpaired low surrogate"},
        {"\"a\" = \"ok\";\n\"b\" = \"\xc3\x28\";", 2, "invalid UTF-8"},
        {"\"a\" = \"\xed\xa0\x80\";", 1, "invalid UTF-8"},
        {"\xff\xfe\"\0a\0\"\0", 1, "UTF-16 is not supported: save the table as UTF-8"},
    };
    for (const auto& c : cases) {
        auto table = parseStringsFile(c.text);
        ASSERT_FALSE(table) << c.text;
        EXPECT_EQ(table.error().line, c.line) << c.text;
        EXPECT_EQ(table.error().message, c.message) << c.text;
    }
}

// ------------------------------------------------------------------------------------ lookup

TEST_F(TemporaryBundle, LooksUpPreferredLanguagesThenEnglishThenBase) {
    write("ar.lproj/Localizable.strings", "\"title\" = \"عنوان\";");
    write("en.lproj/Localizable.strings", "\"title\" = \"Title\"; \"only_en\" = \"English\";");
    write("en-GB.lproj/Localizable.strings", "\"colour\" = \"Colour\";");
    write("Base.lproj/Localizable.strings", "\"only_base\" = \"Base text\"; \"title\" = \"Base title\";");
    write("pt_BR.lproj/Localizable.strings", "\"title\" = \"Título\";");
    Bundle bundle(root);

    struct Case {
        std::vector<std::string> languages;
        std::string key;
        std::string expected;
    };
    // A regional tag falls back to its language (ar-AE finds ar). A preferred language with no
    // table is passed over for the next one (fr-FR, then ar). An empty list goes straight to
    // English. en-GB finds its own key but takes "title" from en. "PT-br" matches pt_BR regardless
    // of case and of "-" versus "_". A key found nowhere comes back unchanged.
    const std::vector<Case> cases = {
        {{"ar-AE"}, "title", "عنوان"},
        {{"ar-AE"}, "only_en", "English"},
        {{"ar"}, "only_base", "Base text"},
        {{"fr-FR", "ar"}, "title", "عنوان"},
        {{"fr-FR"}, "title", "Title"},
        {{}, "title", "Title"},
        {{"en-GB"}, "colour", "Colour"},
        {{"en-GB"}, "title", "Title"},
        {{"PT-br"}, "title", "Título"},
        {{"ar"}, "missing_everywhere", "missing_everywhere"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lookup(bundle, c.key, c.languages), c.expected) << c.key << " in " << testing::PrintToString(c.languages);
    }
    // Directory names are listed sorted, which puts "Base" before the lowercase names.
    EXPECT_EQ(bundle.localizations(), (std::vector<std::string>{"Base", "ar", "en", "en-GB", "pt_BR"}));
}

TEST_F(TemporaryBundle, TablesAreSeparateAndNamesStayInside) {
    write("en.lproj/Localizable.strings", "\"k\" = \"default table\";");
    write("en.lproj/Host.strings", "\"k\" = \"host table\";");
    write("secret.strings", "\"k\" = \"outside\";");
    Bundle bundle(root);
    // Each table name picks its own file, so the same key differs between tables; a table that is
    // missing, or a name that climbs out with "..", yields the key.
    EXPECT_EQ(bundle.localizedString("k", "Host", {"en"}), "host table");
    EXPECT_EQ(bundle.localizedString("k", "Localizable", {"en"}), "default table");
    EXPECT_EQ(bundle.localizedString("k", "Missing", {"en"}), "k");
    EXPECT_EQ(bundle.localizedString("k", "../secret", {"en"}), "k");
    // findLocalizedString reports the miss as empty, where localizedString substitutes the key.
    EXPECT_FALSE(bundle.findLocalizedString("k", "Missing", {"en"}));
}

TEST_F(TemporaryBundle, AnUnreadableTableIsSkipped) {
    // The Arabic table fails to parse, so the lookup moves on to English instead of failing.
    write("ar.lproj/Localizable.strings", "\"title\" = \"broken\"");  // no ";"
    write("en.lproj/Localizable.strings", "\"title\" = \"Title\";");
    EXPECT_EQ(lookup(Bundle(root), "title", {"ar"}), "Title");
}

TEST_F(TemporaryBundle, MissingDirectoryHasNothing) {
    // A bundle over a directory that does not exist still answers: keys come back unchanged, and
    // there are no localizations or assets.
    Bundle bundle(root / "does-not-exist");
    EXPECT_EQ(lookup(bundle, "title", {"en"}), "title");
    EXPECT_TRUE(bundle.localizations().empty());
    EXPECT_FALSE(bundle.dataAsset("VeskConfig"));
    EXPECT_FALSE(bundle.imageAsset("logo"));
}

// ------------------------------------------------------------------------------------ assets

TEST_F(TemporaryBundle, DataAssetsAreJsonFilesByName) {
    write("VeskConfig.json", R"({"meta":{}})");
    write("sub/inner.json", "{}");
    Bundle bundle(root);
    EXPECT_EQ(bundle.dataAsset("VeskConfig"), R"({"meta":{}})");
    // Only "<name>.json" directly at the root counts; names with path parts, with the extension,
    // or empty are refused.
    for (std::string_view name : {"Missing", "", "..", "sub/inner", "../VeskConfig", "VeskConfig.json"}) {
        EXPECT_FALSE(bundle.dataAsset(name)) << name;
    }
}

TEST_F(TemporaryBundle, ImageAssetsPreferSvgOverPng) {
    write("both.svg", "<svg/>");
    write("both.png", "\x89PNG");
    write("raster.png", "\x89PNG");
    Bundle bundle(root);

    // With both files present the SVG is returned, and the result reports the file it came from.
    auto both = bundle.imageAsset("both");
    ASSERT_TRUE(both);
    EXPECT_EQ(both->format, ImageFormat::svg);
    EXPECT_EQ(both->bytes, "<svg/>");
    auto raster = bundle.imageAsset("raster");
    ASSERT_TRUE(raster);
    EXPECT_EQ(raster->format, ImageFormat::png);
    EXPECT_EQ(raster->path, root / "raster.png");
    EXPECT_FALSE(bundle.imageAsset("absent"));
    EXPECT_FALSE(bundle.imageAsset("../raster"));
}

// What a bundle read once and kept still follows the files: a directory or file long untouched is read again
// once it changes (times set back, as an installed bundle's are).
TEST_F(TemporaryBundle, ChangesAfterAFirstReadAreSeen) {
    write("en.lproj/Localizable.strings", "\"k\" = \"English\";");
    write("icon.svg", "<svg/>");
    // Setting the root and the icon an hour back means the writes below move their times forward,
    // even with a coarse clock.
    const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const fs::path& path : {root, root / "icon.svg"}) fs::last_write_time(path, longAgo);
    Bundle bundle(root);
    EXPECT_EQ(lookup(bundle, "k", {"ar"}), "English");
    EXPECT_EQ(bundle.imageAsset("icon")->bytes, "<svg/>");

    // Creating ar.lproj changes the root directory, so a language that was absent at the first
    // lookup is now found.
    write("ar.lproj/Localizable.strings", "\"k\" = \"عربي\";");
    write("icon.svg", "<svg></svg>");
    EXPECT_EQ(lookup(bundle, "k", {"ar"}), "عربي");
    EXPECT_EQ(bundle.imageAsset("icon")->bytes, "<svg></svg>");
    // Once the file is deleted the cached image is no longer returned.
    fs::remove(root / "icon.svg");
    EXPECT_FALSE(bundle.imageAsset("icon"));
}

// ------------------------------------------------------------------------------------ the process's bundles

TEST_F(TemporaryBundle, MainAndRegisteredBundles) {
    // The main bundle starts with a directory of its own, and setMain replaces it for the whole
    // process.
    EXPECT_FALSE(Bundle::main()->directory().empty());
    Bundle::setMain(root);
    EXPECT_EQ(Bundle::main()->directory(), root);

    // The registry is keyed by identifier: unknown until registered, and gone again after
    // unregistering.
    EXPECT_EQ(Bundle::withIdentifier("test.kit"), nullptr);
    Bundle::registerBundle("test.kit", root / "kit");
    ASSERT_NE(Bundle::withIdentifier("test.kit"), nullptr);
    EXPECT_EQ(Bundle::withIdentifier("test.kit")->directory(), root / "kit");
    Bundle::unregisterBundle("test.kit");
    EXPECT_EQ(Bundle::withIdentifier("test.kit"), nullptr);
}

TEST_F(TemporaryBundle, LocatesResourcesInTheBuildTreeWhenNotInstalled) {
    // When the named bundle is not installed, the build-tree directory is used if it exists; an
    // absent directory, or none given, yields no location.
    EXPECT_EQ(Bundle::locateResources("NoSuchBundle.bundle", root), root);
    EXPECT_EQ(Bundle::locateResources("NoSuchBundle.bundle", root / "absent"), std::nullopt);
    EXPECT_EQ(Bundle::locateResources("NoSuchBundle.bundle"), std::nullopt);
}
