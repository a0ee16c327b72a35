#include "platform/ui/graphics/FontCatalog.hpp"

#include <fontconfig/fontconfig.h>

#include <mutex>
#include <string>
#include <unordered_map>

#if defined(__SANITIZE_ADDRESS__)
#define VESK_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VESK_LEAK_CHECKED 1
#endif
#endif
#if defined(VESK_LEAK_CHECKED)
#include <sanitizer/lsan_interface.h>
#endif

namespace platform {

namespace {

bool askFontconfig(const std::string& name) {
    loadFontConfiguration();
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

void loadFontConfiguration() {
    static const bool loaded = [] {
#if defined(VESK_LEAK_CHECKED)
        // fontconfig keeps its configuration for the life of the process (it could be freed only once cairo and
        // pango let go of every font, which they never do): what it allocates here is not a leak to report at exit.
        // Leaving it out of the leak check, rather than suppressing its report, also spares every program's exit a
        // run of the symbolizer over its own binary to match the report against a suppression.
        __lsan::ScopedDisabler lifelong;
#endif
        return FcInit() == FcTrue;
    }();
    (void)loaded;
}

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
