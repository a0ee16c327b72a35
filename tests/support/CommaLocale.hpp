#pragma once
// The C library's locale set to one that writes and reads numbers with a decimal comma ("12,50"), as hosts' window
// toolkits do at start-up, for tests of number texts that must read and write the same under every locale.

#include <string>
#include <vector>

namespace testing {

// The name of a comma locale the process can set: an installed one, else one compiled once from the system's
// locale sources into the build tree (a private directory needs no root) and found through LOCPATH, which only a
// ScopedCLocale sets, for as long as it sets the locale. Empty when neither is possible; the message then says why.
std::string commaLocale(std::string* whyNot = nullptr);

// One way to set the C library's locale: a category and a locale name.
struct CLocaleSetting {
    int category;
    std::string name;
    std::string label() const;  // "LC_ALL=C", "LC_NUMERIC=de_DE.UTF-8"
};

// The settings a number text is tried under: "C" throughout, the comma locale throughout, and for numbers only.
std::vector<CLocaleSetting> numberLocaleSettings(const std::string& comma);

// Sets one category (LC_ALL, LC_NUMERIC, ...) of the C library's locale for the scope, then puts back what was.
class ScopedCLocale {
public:
    ScopedCLocale(int category, const std::string& name);
    ~ScopedCLocale();
    ScopedCLocale(const ScopedCLocale&) = delete;
    ScopedCLocale& operator=(const ScopedCLocale&) = delete;
    bool applied() const { return applied_; }

private:
    int category_;
    std::string saved_;
    bool applied_ = false;
};

}  // namespace testing
