#include "platform/ui/graphics/FontCatalog.hpp"

#include <fontconfig/fontconfig.h>

#include <mutex>
#include <string>
#include <unordered_map>

namespace platform {

namespace {

bool askFontconfig(const std::string& name) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcObjectSet* properties = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, properties);
    const bool found = fonts && fonts->nfont > 0;
    if (fonts) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(properties);
    FcPatternDestroy(pattern);
    return found;
}

}  // namespace

bool fontFamilyInstalled(std::string_view family) {
    if (family.empty()) return false;
    // Every styled text asks while screens build; fontconfig's answer stays what it was when it first loaded its
    // configuration, so the answers are kept (never destroyed: a worker may still ask while the process exits).
    static auto& mutex = *new std::mutex;
    static auto& answers = *new std::unordered_map<std::string, bool>;
    std::string name(family);
    {
        std::lock_guard lock(mutex);
        if (auto found = answers.find(name); found != answers.end()) return found->second;
    }
    const bool found = askFontconfig(name);
    std::lock_guard lock(mutex);
    answers.emplace(std::move(name), found);
    return found;
}

}  // namespace platform
