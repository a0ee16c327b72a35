#include "CommaLocale.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>

namespace testing {

namespace {

namespace fs = std::filesystem;

// Whether `name` gives a decimal comma, leaving the C library's locale as it was.
bool isCommaLocale(const char* name) {
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    bool comma = false;
    if (std::setlocale(LC_NUMERIC, name)) comma = std::localeconv()->decimal_point == std::string(",");
    std::setlocale(LC_NUMERIC, saved.c_str());
    return comma;
}

// Runs localedef for German into `directory`/de_DE.utf8 (the C library looks the codeset up in that spelling).
// Built beside the final place and renamed into it, so test programs running side by side never see half of it.
std::string compileGerman(const fs::path& directory) {
    std::error_code error;
    fs::create_directories(directory, error);
    const fs::path target = directory / "de_DE.utf8";
    if (fs::exists(target / "LC_NUMERIC", error)) return {};
    const fs::path scratch = directory / ("de_DE.utf8." + std::to_string(::getpid()));
    const pid_t child = ::fork();
    if (child == 0) {
        const int quiet = ::open("/dev/null", 0);
        if (quiet >= 0) ::dup2(quiet, STDOUT_FILENO);
        ::execlp("localedef", "localedef", "-c", "-i", "de_DE", "-f", "UTF-8", scratch.c_str(), nullptr);
        ::_exit(127);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return "localedef could not be started";
    if (!fs::exists(scratch / "LC_NUMERIC", error)) {
        fs::remove_all(scratch, error);
        return "localedef made no de_DE locale (is the \"locales\" package installed?)";
    }
    fs::rename(scratch, target, error);
    fs::remove_all(scratch, error);  // another program got there first
    return {};
}

// The directory of the compiled comma locale, when the process needs one: the C library finds it through LOCPATH,
// which is set only while that locale is being set (a LOCPATH left set hides every installed locale from what
// runs after).
std::string& compiledLocalePath() {
    static std::string path;
    return path;
}

// Sets LOCPATH to `path` (unsets it when empty) for the scope, then puts back what was.
class ScopedLocalePath {
public:
    explicit ScopedLocalePath(const std::string& path) {
        if (const char* was = std::getenv("LOCPATH")) saved_ = was;
        set(path.empty() ? std::nullopt : std::optional(path));
    }
    ~ScopedLocalePath() { set(saved_); }
    ScopedLocalePath(const ScopedLocalePath&) = delete;
    ScopedLocalePath& operator=(const ScopedLocalePath&) = delete;

private:
    static void set(const std::optional<std::string>& path) {
        if (path)
            ::setenv("LOCPATH", path->c_str(), 1);
        else
            ::unsetenv("LOCPATH");
    }
    std::optional<std::string> saved_;
};

}  // namespace

std::string commaLocale(std::string* whyNot) {
    static std::once_flag once;
    static std::string name;
    static std::string reason;
    std::call_once(once, [] {
        for (const char* installed : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8", "ru_RU.UTF-8"}) {
            if (isCommaLocale(installed)) {
                name = installed;
                return;
            }
        }
        const fs::path directory = VESK_TEST_LOCALES_DIR;
        reason = compileGerman(directory);
        if (!reason.empty()) return;
        const ScopedLocalePath path(directory.string());
        if (isCommaLocale("de_DE.UTF-8")) {
            name = "de_DE.UTF-8";
            compiledLocalePath() = directory.string();
        } else {
            reason = "the compiled de_DE locale does not load from " + directory.string();
        }
    });
    if (whyNot) *whyNot = reason;
    return name;
}

std::string CLocaleSetting::label() const {
    return std::string(category == LC_ALL ? "LC_ALL=" : category == LC_NUMERIC ? "LC_NUMERIC=" : "category=") + name;
}

std::vector<CLocaleSetting> numberLocaleSettings(const std::string& comma) {
    return {{LC_ALL, "C"}, {LC_ALL, comma}, {LC_NUMERIC, comma}};
}

ScopedCLocale::ScopedCLocale(int category, const std::string& name)
    : category_(category), saved_(std::setlocale(LC_ALL, nullptr)) {
    // The compiled locale is found through LOCPATH; once set, the C library keeps it loaded.
    std::optional<ScopedLocalePath> path;
    if (!compiledLocalePath().empty()) path.emplace(compiledLocalePath());
    applied_ = std::setlocale(category, name.c_str()) != nullptr;
}

ScopedCLocale::~ScopedCLocale() { std::setlocale(LC_ALL, saved_.c_str()); }

}  // namespace testing
