// Keyed archives arrive from hosts (restoring archived themes and configuration wrappers): any bytes must give
// an object or an error, never a crash, a hang or unbounded memory.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/foundation/KeyedUnarchiver.hpp"

namespace {

const std::vector<std::string> kClasses = {"A", "FontConfig", "LocaleFont", "ButtonTheme"};
const char* const kKeys[] = {"", "a", "b", "k", "type", "latin", "regular", "veskConfigData"};

enum class Reading { integers, doubles, booleans, texts, data, objects };

// Errors are sticky, so each kind of reading gets an archive of its own, and nested objects are always entered.
void readAll(platform::KeyedUnarchiver& archive, Reading reading, int depth) {
    for (const char* key : kKeys) {
        archive.containsValue(key);
        switch (reading) {
            case Reading::integers: archive.decodeInt64(key); break;
            case Reading::doubles: archive.decodeDouble(key); break;
            case Reading::booleans: archive.decodeBool(key); break;
            case Reading::texts: archive.decodeString(key); break;
            case Reading::data: archive.decodeData(key); break;
            case Reading::objects: break;
        }
        if (depth < 8) {
            if (auto nested = archive.decodeObject(key, kClasses)) {
                readAll(*nested, reading, depth + 1);
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const Reading reading : {Reading::integers, Reading::doubles, Reading::booleans, Reading::texts,
                                  Reading::data, Reading::objects}) {
        auto archive = platform::KeyedUnarchiver::forReading(std::span(data, size), kClasses);
        readAll(archive, reading, 0);
    }
    return 0;
}
