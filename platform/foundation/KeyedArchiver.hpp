#pragma once
// Keyed archiving: an object writes its properties under keys, with a writer per kind, and the archiver turns
// the tree into bytes (a compact binary form of our own; see KeyedUnarchiver for reading it back). Each object
// carries its class name so the reader can check it against the classes it allows.
//
//     KeyedArchiver font("LocaleFont");
//     font.encodeOptionalString("regular", regular);
//     KeyedArchiver config("FontConfig");
//     config.encodeObject("latin", font);
//     std::vector<std::uint8_t> bytes = config.encodedData();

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

class KeyedArchiver {
public:
    explicit KeyedArchiver(std::string className);

    const std::string& className() const;

    // Writers: a key written again keeps its place and takes the new value
    void encodeInt64(std::string_view key, std::int64_t value);
    void encodeDouble(std::string_view key, double value);
    void encodeBool(std::string_view key, bool value);
    void encodeString(std::string_view key, std::string_view value);
    void encodeOptionalString(std::string_view key, const std::optional<std::string>& value);  // absent writes null
    void encodeData(std::string_view key, std::span<const std::uint8_t> bytes);
    void encodeObject(std::string_view key, const KeyedArchiver& object);  // a copy of the object as it is now
    void encodeNull(std::string_view key);                                 // a nil object

    // The archive of this object and everything written into it
    std::vector<std::uint8_t> encodedData() const;

private:
    std::shared_ptr<keyed_archive::Object> object_;
};

}  // namespace platform
