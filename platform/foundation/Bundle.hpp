#pragma once
// A bundle is a directory of resources: string tables per language, data assets and image assets.
//
// Layout of a bundle directory:
//   <lang>.lproj/<table>.strings   string tables ("en.lproj/Localizable.strings", "ar.lproj/...",
//                                  "Base.lproj/..."), UTF-8, in the classic format below
//   <name>.json                    the data asset <name> (its bytes, as they are in the file)
//   <name>.svg | <name>.png        the image asset <name>; SVG wins when both exist
//
// String tables ("key" = "value"; pairs, both sides quoted) accept /* block */ and // line
// comments and the escapes \" \\ \' \n \t \r \a \b \f \v and \uXXXX / \UXXXX (UTF-16 code units,
// surrogate pairs combined). Anything else — an unquoted word, an unknown escape, a missing ";",
// invalid UTF-8 — makes the whole table unreadable: lookups then behave as if it were absent, and
// parseStringsFile() says where and why. A key given twice keeps its last value.
//
// The process knows two kinds of bundles: the main bundle (the host application's; by default
// the directory holding the executable) and bundles registered under an identifier (a library's
// own resources, like the kit's).
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/foundation/Expected.hpp"
#include "platform/foundation/Image.hpp"

namespace platform {

using StringTable = std::unordered_map<std::string, std::string>;

struct StringsParseError {
    int line = 0;  // 1-based
    std::string message = {};
};

Expected<StringTable, StringsParseError> parseStringsFile(std::string_view text);

struct ImageAsset {
    ImageFormat format = ImageFormat::unknown;
    std::string bytes;
    std::filesystem::path path;
};

class Bundle {
public:
    explicit Bundle(std::filesystem::path directory);

    const std::filesystem::path& directory() const { return directory_; }

    // The process's bundles
    // The host application's bundle.
    static std::shared_ptr<const Bundle> main();
    static void setMain(std::filesystem::path directory);
    // A bundle by identifier; null when none was registered (or it was removed).
    static std::shared_ptr<const Bundle> withIdentifier(std::string_view identifier);
    static void registerBundle(std::string identifier, std::filesystem::path directory);
    static void unregisterBundle(std::string_view identifier);
    // Where an installed library's resource directory `name` lies: next to the running binary, or
    // in ../share/<name> beside it; else `buildTreeDirectory` when it exists (a build that runs
    // from the source tree passes its resource directory here).
    static std::optional<std::filesystem::path> locateResources(
        std::string_view name, std::optional<std::filesystem::path> buildTreeDirectory = std::nullopt);

    // Strings
    // The table a lookup uses when the caller names none.
    static constexpr std::string_view defaultTable = "Localizable";
    // The value of `key` in `table`, looked up in the localizations of `preferredLanguages` in
    // order (each language as given, then without its region: "ar-AE", "ar"), then "en", then
    // "Base"; the first localization whose table holds the key wins. The key itself when none
    // does, as the platform's string lookup answers.
    std::string localizedString(std::string_view key, std::string_view table,
                                const std::vector<std::string>& preferredLanguages) const;
    // The same lookup, absent when no localization holds the key.
    std::optional<std::string> findLocalizedString(std::string_view key, std::string_view table,
                                                   const std::vector<std::string>& preferredLanguages) const;
    // The localizations present ("ar", "en", "Base"), sorted.
    std::vector<std::string> localizations() const;

    // Assets (names with a path separator or "..", or empty, are never found)
    std::optional<std::string> dataAsset(std::string_view name) const;
    std::optional<ImageAsset> imageAsset(std::string_view name) const;

private:
    std::shared_ptr<const StringTable> table(const std::string& localization, std::string_view name) const;

    std::filesystem::path directory_;
    mutable std::mutex cacheMutex_;
    // Parsed tables by "<lproj>/<table>"; null for a table that is missing or unreadable.
    mutable std::map<std::string, std::shared_ptr<const StringTable>> cache_;
};

}  // namespace platform
