#pragma once
// Reading keyed archives written by KeyedArchiver, with secure coding: every object read names the classes the
// caller accepts, and an archive naming another class is an error, never an object of a surprising kind.
//
// Errors are sticky: the first one (a damaged archive, a refused class, a value of the wrong kind) is kept in
// error(), and from then on every reader answers its zero value. A missing key is not an error: it reads as 0,
// 0.0, false or nothing, as the platform's keyed decoder gives it.
//
//     auto archive = KeyedUnarchiver::forReading(bytes, {"FontConfig"});
//     auto latin = archive.decodeObject("latin", {"LocaleFont"});
//     auto regular = latin ? latin->decodeString("regular") : std::nullopt;
//     if (archive.error()) { /* refuse the restore */ }

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

namespace keyed_archive {
struct Object;
}

struct ArchiveError {
    enum class Kind {
        malformed,        // not an archive, truncated, or damaged
        classNotAllowed,  // an object of a class the reader did not allow
        typeMismatch,     // a value of another kind than the reader asked for
        invalidValue,     // refused by the decoding class itself (failWithError)
    };
    Kind kind;
    std::string message;
};

class KeyedUnarchiver {
public:
    // Opening: the root object's class must be one of `allowedClasses`.
    static KeyedUnarchiver forReading(std::span<const std::uint8_t> data, std::vector<std::string> allowedClasses);

    // State
    const std::optional<ArchiveError>& error() const;
    void failWithError(ArchiveError error);  // the first error wins
    const std::string& className() const;   // empty after an error
    bool containsValue(std::string_view key) const;

    // Readers
    std::int64_t decodeInt64(std::string_view key);
    double decodeDouble(std::string_view key);  // an integer is read as a double too
    bool decodeBool(std::string_view key);
    std::optional<std::string> decodeString(std::string_view key);         // nothing for null or missing
    std::optional<std::vector<std::uint8_t>> decodeData(std::string_view key);  // nothing for null or missing
    // A nested object whose class is one of `allowedClasses`; nothing for null or missing. The nested reader
    // shares this archive's error.
    std::optional<KeyedUnarchiver> decodeObject(std::string_view key, const std::vector<std::string>& allowedClasses);

private:
    struct State;
    KeyedUnarchiver(std::shared_ptr<State> state, std::shared_ptr<const keyed_archive::Object> object);
    template <typename T>
    const T* find(std::string_view key, const char* kindName);

    std::shared_ptr<State> state_;
    std::shared_ptr<const keyed_archive::Object> object_;
};

}  // namespace platform
