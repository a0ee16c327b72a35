/*
 * Finds a resource directory and reads localized string tables, data files and images from it.
 * Strings come from "<localization>.lproj/<table>.strings" files parsed by StringsParser;
 * findLocalizedString builds an order of localizations from the preferred languages and asks
 * table, which caches each parsed table per Bundle. A process-wide registry holds the main bundle
 * and the bundles registered by identifier under one mutex. Directory listings and image bytes are
 * cached process-wide while the modification time (and, for files, the size) stays the same and
 * has settled.
 */
#include "platform/foundation/Bundle.hpp"

#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <cctype>
#include <fstream>
#include <sstream>

namespace platform {

namespace fs = std::filesystem;

// ------------------------------------------------------------------------------------ strings files

namespace {

// Reads the strings-file format: a quoted key, "=", a quoted value and ";", repeated, with blanks
// and both comment styles allowed between tokens. pos_ is the read position, and line_ is the
// current line, which advance raises on each newline for error messages.
class StringsParser {
public:
    explicit StringsParser(std::string_view text) : text_(text) {}

    Expected<StringTable, StringsParseError> parse() {
        // Either UTF-16 byte-order mark is refused before anything else, and a UTF-8 byte-order
        // mark is skipped by starting at byte 3.
        if (text_.starts_with("\xff\xfe") || text_.starts_with("\xfe\xff")) {
            return fail("UTF-16 is not supported: save the table as UTF-8");
        }
        if (text_.starts_with("\xef\xbb\xbf")) pos_ = 3;
        // The whole text is checked as UTF-8 up front, so the tokenizer below copies bytes
        // unchecked; this error carries the line of the bad byte rather than line_.
        if (auto bad = firstInvalidUtf8()) return fail("invalid UTF-8", *bad);

        StringTable table;
        for (;;) {
            if (!skipBlanksAndComments()) return fail("unterminated comment");
            if (atEnd()) return table;
            auto key = quoted("key");
            // quoted has already put its message and line in error_.
            if (!key) return unexpected(error_);
            if (!skipBlanksAndComments()) return fail("unterminated comment");
            if (!consume('=')) return fail("expected \"=\" after the key");
            if (!skipBlanksAndComments()) return fail("unterminated comment");
            auto value = quoted("value");
            if (!value) return unexpected(error_);
            if (!skipBlanksAndComments()) return fail("unterminated comment");
            if (!consume(';')) return fail("expected \";\" after the value");
            // A key that appears twice keeps its last value.
            table.insert_or_assign(std::move(*key), std::move(*value));
        }
    }

private:
    bool atEnd() const { return pos_ >= text_.size(); }
    char peek(std::size_t ahead = 0) const { return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0'; }

    // Precondition: not at the end; every caller checks atEnd or matches peek first.
    void advance() {
        if (text_[pos_] == '\n') ++line_;
        ++pos_;
    }

    bool consume(char c) {
        if (atEnd() || peek() != c) return false;
        advance();
        return true;
    }

    // False when a block comment never ends.
    bool skipBlanksAndComments() {
        while (!atEnd()) {
            char c = peek();
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                advance();
            } else if (c == '/' && peek(1) == '/') {
                while (!atEnd() && peek() != '\n') advance();
            } else if (c == '/' && peek(1) == '*') {
                advance();
                advance();
                // peek answers "\0" past the end, so this test cannot match there, and the atEnd
                // check inside then reports the comment as unterminated.
                while (!(peek() == '*' && peek(1) == '/')) {
                    if (atEnd()) return false;
                    advance();
                }
                advance();
                advance();
            } else {
                break;
            }
        }
        return true;
    }

    // Reads a double-quoted string and undoes backslash escapes; on failure it sets error_ and
    // answers nothing. A quote inside must be escaped, while a raw newline is copied as it stands.
    std::optional<std::string> quoted(const char* what) {
        if (!consume('"')) {
            setError(std::string("expected a quoted ") + what);
            return std::nullopt;
        }
        std::string out;
        for (;;) {
            if (atEnd()) {
                setError(std::string("unterminated ") + what);
                return std::nullopt;
            }
            char c = peek();
            advance();
            if (c == '"') return out;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (atEnd()) {
                setError(std::string("unterminated ") + what);
                return std::nullopt;
            }
            char e = peek();
            advance();
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '\'': out += '\''; break;
                case 'n': out += '\n'; break;
                case 't': out += '\t'; break;
                case 'r': out += '\r'; break;
                case 'a': out += '\a'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'v': out += '\v'; break;
                case 'u':
                case 'U':
                    if (!unicodeEscape(out)) return std::nullopt;
                    break;
                // Any other escaped character is an error, not a literal.
                default: setError(std::string("unknown escape \"\\") + e + "\""); return std::nullopt;
            }
        }
    }

    // Exactly four hex digits of either case, so "00e9" gives 0xE9. At the end peek gives "\0",
    // which is not a digit, so a short escape fails instead of reading past the text.
    std::optional<std::uint32_t> hex4() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            char c = peek();
            if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
            value = value * 16 + static_cast<std::uint32_t>(std::isdigit(static_cast<unsigned char>(c))
                                                               ? c - '0'
                                                               : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
            advance();
        }
        return value;
    }

    // After "\u": four hex digits, a UTF-16 unit; a high surrogate must be followed by "\u" and a
    // low one.
    bool unicodeEscape(std::string& out) {
        auto unit = hex4();
        if (!unit) return setError("\\u needs four hexadecimal digits"), false;
        std::uint32_t code = *unit;
        if (code >= 0xDC00 && code <= 0xDFFF) return setError("unpaired low surrogate"), false;
        if (code >= 0xD800 && code <= 0xDBFF) {
            if (!(peek() == '\\' && (peek(1) == 'u' || peek(1) == 'U'))) return setError("unpaired high surrogate"), false;
            advance();
            advance();
            auto low = hex4();
            if (!low || *low < 0xDC00 || *low > 0xDFFF) return setError("unpaired high surrogate"), false;
            code = 0x10000 + ((code - 0xD800) << 10) + (*low - 0xDC00);
        }
        appendUtf8(out, code);
        return true;
    }

    // Writes code as 1 to 4 UTF-8 bytes chosen by range, so 0xE9 becomes 0xC3 0xA9. A code never
    // exceeds 0x10FFFF here, the largest a surrogate pair gives.
    static void appendUtf8(std::string& out, std::uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // The line of the first byte that is not well-formed UTF-8 (overlongs and surrogates included).
    std::optional<int> firstInvalidUtf8() const {
        int line = 1;
        std::size_t i = pos_;
        auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text_[at]); };
        while (i < text_.size()) {
            unsigned char b = byte(i);
            if (b == '\n') ++line;
            if (b < 0x80) {
                ++i;
                continue;
            }
            // The lead byte gives the length. A continuation byte (0x80 to 0xBF) as lead gives 0,
            // and 0xC0, 0xC1 and leads above 0xF4 can only start overlong or out-of-range codes.
            std::size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 0;
            if (length == 0 || b > 0xF4 || b == 0xC0 || b == 0xC1 || i + length > text_.size()) return line;
            // The lead keeps only its payload bits: 0x1F for two bytes, 0x0F for three and 0x07
            // for four.
            std::uint32_t code = b & (0x7F >> length);
            for (std::size_t k = 1; k < length; ++k) {
                if ((byte(i + k) & 0xC0) != 0x80) return line;
                code = (code << 6) | (byte(i + k) & 0x3F);
            }
            // Smallest code each length may carry: E0 80 80 decodes to 0, which is below 0x800, so
            // it is refused as overlong.
            static constexpr std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
            if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return line;
            i += length;
        }
        return std::nullopt;
    }

    // Records line_ at the moment of failure; parse hands it back through unexpected(error_).
    void setError(std::string message) { error_ = StringsParseError{line_, std::move(message)}; }

    Unexpected<StringsParseError> fail(std::string message, std::optional<int> line = std::nullopt) {
        return unexpected(StringsParseError{line.value_or(line_), std::move(message)});
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
    StringsParseError error_;
};

// A resource name stays inside the bundle: no separators, no parent references, nothing empty.
bool isPlainName(std::string_view name) {
    // The set is built with an explicit length of 3, so the NUL byte is among the refused
    // characters.
    return !name.empty() && name != "." && name != ".." && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

// Reads only a regular file, in binary; a missing file, a directory or a failed read all answer
// nothing.
std::optional<std::string> readFile(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(bytes).str();
}

// Files left alone for a while: file times are coarser than the changes a program can make in a row, and a
// change made now always moves the time past one that old.
bool settled(const std::timespec& modified) { return modified.tv_sec < std::time(nullptr) - 2; }
// Both seconds and nanoseconds must match for a kept entry to count as current.
bool operator==(const std::timespec& a, const std::timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// readFile for the files screens ask for on every build (images): the bytes of a settled file are kept while its
// time and size stay what they were. One stat per call: a missing file (the first of the formats tried, most
// often) costs nothing more.
std::optional<std::string> readKeptFile(const fs::path& path) {
    struct Kept {
        std::timespec modified;
        std::uintmax_t size;
        std::string bytes;
    };
    // 16 << 20 is 16 MiB of kept bytes over all files; once that is reached, further files are
    // read on every call.
    constexpr std::size_t maxKeptBytes = std::size_t(16) << 20;
    // Never destroyed: a worker may still read while the process exits.
    static auto& mutex = *new std::mutex;
    static auto& kept = *new std::unordered_map<std::string, Kept>;
    static std::size_t keptBytes = 0;
    struct stat info {};
    // A failed stat, most often a missing file, answers nothing without trying to open it.
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    const std::timespec modified = info.st_mtim;
    const auto size = static_cast<std::uintmax_t>(info.st_size);
    const auto same = [&](const Kept& k) { return k.modified == modified && k.size == size; };
    // Anything but a settled regular file is read directly and not kept, so a file written seconds
    // ago is never answered from the cache.
    if (!S_ISREG(info.st_mode) || !settled(modified)) return readFile(path);
    {
        std::lock_guard lock(mutex);
        if (auto found = kept.find(path.string()); found != kept.end() && same(found->second))
            return found->second.bytes;
    }
    auto bytes = readFile(path);
    // A size that differs from the stat means the file changed in between: what was read is
    // returned, but nothing is kept.
    if (!bytes || bytes->size() != size) return bytes;
    std::lock_guard lock(mutex);
    auto found = kept.find(path.string());
    const std::size_t replaced = found != kept.end() ? found->second.bytes.size() : 0;
    // The total treats the entry being replaced as gone: with 10 MiB kept, replacing a 1 MiB entry
    // with 2 MiB makes 11 MiB. A file that would pass the cap is still returned, just not kept.
    if (keptBytes - replaced + size <= maxKeptBytes) {
        keptBytes = keptBytes - replaced + size;
        kept.insert_or_assign(path.string(), Kept{modified, size, *bytes});
    }
    return bytes;
}

// Language tags compare without regard to case or to "-" versus "_".
std::string normalisedTag(std::string_view tag) {
    std::string out;
    // So "pt_BR" becomes "pt-br".
    for (char c : tag) out += c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Allocated once and never destroyed; its mutex guards both the main bundle and the identifier
// map.
struct Registry {
    std::mutex mutex;
    std::shared_ptr<const Bundle> main;
    // std::less<> lets find take a string_view without building a string.
    std::map<std::string, std::shared_ptr<const Bundle>, std::less<>> byIdentifier;

    static Registry& shared() {
        static auto* registry = new Registry();
        return *registry;
    }
};

// Directory of the running executable, read from /proc/self/exe, or the current working directory
// when that link cannot be read.
fs::path executableDirectory() {
    std::error_code ec;
    auto exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path(ec) : exe.parent_path();
}

}  // namespace

Expected<StringTable, StringsParseError> parseStringsFile(std::string_view text) { return StringsParser(text).parse(); }

// ------------------------------------------------------------------------------------ bundles

Bundle::Bundle(fs::path directory) : directory_(std::move(directory)) {}

// Created on first use from the executable's directory, unless setMain ran first.
std::shared_ptr<const Bundle> Bundle::main() {
    auto& registry = Registry::shared();
    std::lock_guard lock(registry.mutex);
    if (!registry.main) registry.main = std::make_shared<const Bundle>(executableDirectory());
    return registry.main;
}

void Bundle::setMain(fs::path directory) {
    auto& registry = Registry::shared();
    std::lock_guard lock(registry.mutex);
    // Callers already holding the previous main bundle keep it; only later calls to main see the
    // new one.
    registry.main = std::make_shared<const Bundle>(std::move(directory));
}

std::shared_ptr<const Bundle> Bundle::withIdentifier(std::string_view identifier) {
    auto& registry = Registry::shared();
    std::lock_guard lock(registry.mutex);
    auto found = registry.byIdentifier.find(identifier);
    return found == registry.byIdentifier.end() ? nullptr : found->second;
}

void Bundle::registerBundle(std::string identifier, fs::path directory) {
    auto& registry = Registry::shared();
    std::lock_guard lock(registry.mutex);
    // Registering an identifier again replaces its bundle for later lookups.
    registry.byIdentifier.insert_or_assign(std::move(identifier), std::make_shared<const Bundle>(std::move(directory)));
}

void Bundle::unregisterBundle(std::string_view identifier) {
    auto& registry = Registry::shared();
    std::lock_guard lock(registry.mutex);
    if (auto found = registry.byIdentifier.find(identifier); found != registry.byIdentifier.end()) {
        registry.byIdentifier.erase(found);
    }
}

// For a plain name it looks beside the binary that holds this function, then in ../share next to
// it, and answers the first directory found in canonical form. Otherwise, or when neither exists,
// it falls back to buildTreeDirectory if that is a directory.
std::optional<fs::path> Bundle::locateResources(std::string_view name, std::optional<fs::path> buildTreeDirectory) {
    std::error_code ec;
    if (isPlainName(name)) {
        // The binary that holds this code: the executable for a static build, else the library.
        fs::path binaryDirectory = executableDirectory();
        Dl_info info{};
        // dladdr on this function's own address names the file it was loaded from, which in a
        // shared build is the library rather than the executable.
        if (dladdr(reinterpret_cast<void*>(&Bundle::locateResources), &info) && info.dli_fname) {
            binaryDirectory = fs::absolute(info.dli_fname, ec).parent_path();
        }
        for (const auto& candidate : {binaryDirectory / name, binaryDirectory / ".." / "share" / name}) {
            if (fs::is_directory(candidate, ec)) return fs::weakly_canonical(candidate, ec);
        }
    }
    if (buildTreeDirectory && fs::is_directory(*buildTreeDirectory, ec)) return buildTreeDirectory;
    return std::nullopt;
}

// ------------------------------------------------------------------------------------ strings

std::vector<std::string> Bundle::localizations() const {
    // Every string looked up asks for these, and listing the directory each time cost more than the lookup:
    // the last listing of each directory is kept while the directory's modification time stays what it was.
    // Only a settled directory is kept. Never destroyed: a worker may still look up a message (an error report)
    // while the process exits.
    struct Listing {
        std::timespec modified;
        std::vector<std::string> found;
    };
    static auto& listingsMutex = *new std::mutex;
    static auto& listings = *new std::unordered_map<std::string, Listing>;
    // With no time (stat failed) the directory is still listed, but the listing is never kept.
    const auto modifiedNow = [this]() -> std::optional<std::timespec> {
        struct stat info {};
        if (::stat(directory_.c_str(), &info) != 0) return std::nullopt;
        return info.st_mtim;
    };
    const auto modified = modifiedNow();
    const bool datable = modified && settled(*modified);
    if (datable) {
        std::lock_guard lock(listingsMutex);
        if (auto kept = listings.find(directory_.string()); kept != listings.end() && kept->second.modified == *modified)
            return kept->second.found;
    }
    std::error_code ec;
    std::vector<std::string> found;
    // Errors end the listing early instead of failing, so a missing directory gives no
    // localizations.
    for (fs::directory_iterator it(directory_, ec), end; !ec && it != end; it.increment(ec)) {
        // Each subdirectory named "<x>.lproj" contributes "x".
        if (it->path().extension() == ".lproj" && it->is_directory(ec)) found.push_back(it->path().stem().string());
    }
    // Sorted, so the order of matches in findLocalizedString does not depend on the order the
    // directory lists them in.
    std::sort(found.begin(), found.end());
    // Kept only when nothing changed while listing.
    if (const auto after = modifiedNow(); datable && after && *after == *modified) {
        std::lock_guard lock(listingsMutex);
        listings.insert_or_assign(directory_.string(), Listing{*modified, found});
    }
    return found;
}

// Parses one table and caches it per Bundle under "<localization>/<name>". A missing or unparsable
// file is cached as null as well, so it is not read again. The lock is held through reading and
// parsing, so concurrent first requests wait instead of parsing twice.
std::shared_ptr<const StringTable> Bundle::table(const std::string& localization, std::string_view name) const {
    std::string key = localization + "/" + std::string(name);
    std::lock_guard lock(cacheMutex_);
    if (auto cached = cache_.find(key); cached != cache_.end()) return cached->second;
    std::shared_ptr<const StringTable> parsed;
    if (auto text = readFile(directory_ / (localization + ".lproj") / (std::string(name) + ".strings"))) {
        if (auto table = parseStringsFile(*text)) parsed = std::make_shared<const StringTable>(std::move(*table));
    }
    cache_.emplace(std::move(key), parsed);
    return parsed;
}

std::optional<std::string> Bundle::findLocalizedString(std::string_view key, std::string_view tableName,
                                                       const std::vector<std::string>& preferredLanguages) const {
    // The table name becomes part of a path, so a name that could leave the bundle finds nothing.
    if (!isPlainName(tableName)) return std::nullopt;
    const auto available = localizations();
    std::vector<std::string> order;
    // Appends each available localization that equals tag after normalising, once only.
    auto addMatching = [&](std::string_view tag) {
        std::string wanted = normalisedTag(tag);
        for (const auto& localization : available) {
            if (normalisedTag(localization) == wanted &&
                std::find(order.begin(), order.end(), localization) == order.end()) {
                order.push_back(localization);
            }
        }
    };
    // Each preferred language is tried whole and then with its last subtag cut off, repeatedly:
    // "zh-Hant-TW" tries zh-Hant-TW, then zh-Hant, then zh, before the next preferred language.
    for (const auto& language : preferredLanguages) {
        std::string_view tag = language;
        for (;;) {
            addMatching(tag);
            auto dash = tag.find_last_of("-_");
            if (dash == std::string_view::npos) break;
            tag = tag.substr(0, dash);
        }
    }
    // English and then Base come last as fallbacks, when present and not already in the order.
    addMatching("en");
    addMatching("Base");

    // The first localization whose table has the key wins; a missing table or a table without the
    // key passes on to the next.
    for (const auto& localization : order) {
        auto strings = table(localization, tableName);
        if (!strings) continue;
        if (auto found = strings->find(std::string(key)); found != strings->end()) return found->second;
    }
    return std::nullopt;
}

std::string Bundle::localizedString(std::string_view key, std::string_view table,
                                    const std::vector<std::string>& preferredLanguages) const {
    // With no translation anywhere the key itself is returned, so missing resources show up as raw
    // keys on screen.
    return findLocalizedString(key, table, preferredLanguages).value_or(std::string(key));
}

// ------------------------------------------------------------------------------------ assets

std::optional<std::string> Bundle::dataAsset(std::string_view name) const {
    if (!isPlainName(name)) return std::nullopt;
    // A data asset is the file "<name>.json" directly in the bundle directory.
    return readFile(directory_ / (std::string(name) + ".json"));
}

std::optional<ImageAsset> Bundle::imageAsset(std::string_view name) const {
    if (!isPlainName(name)) return std::nullopt;
    // SVG is tried before PNG, and the first file readKeptFile finds is returned together with its
    // format and path.
    for (auto format : {ImageFormat::svg, ImageFormat::png}) {
        fs::path path = directory_ / (std::string(name) + "." + toString(format));
        if (auto bytes = readKeptFile(path)) return ImageAsset{format, std::move(*bytes), std::move(path)};
    }
    return std::nullopt;
}

}  // namespace platform
