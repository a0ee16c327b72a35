#pragma once
// Internal to platform/foundation: the value tree of keyed archives and its binary form.
//
// Binary form: "VKAR", a version byte (1), then one value, which must be an object. A value is a tag byte and
// its payload: 0 null; 1 integer (zigzag varint); 2 double (8 bytes, IEEE 754, little-endian); 3 false; 4 true;
// 5 text (varint length, UTF-8); 6 bytes (varint length, bytes); 7 object (class name as a text payload, varint
// member count, then per member a key as a text payload and a value). Keys are unique within an object.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform::keyed_archive {

struct Object;
using Bytes = std::vector<std::uint8_t>;
using Null = std::monostate;
using Value = std::variant<Null, std::int64_t, double, bool, std::string, Bytes, std::shared_ptr<const Object>>;

struct Object {
    std::string className;
    std::vector<std::pair<std::string, Value>> members;  // in the order they were first written

    const Value* find(const std::string& key) const;
    void set(std::string key, Value value);  // a key written twice keeps its place and takes the new value
};

// Nesting deeper than this is refused when reading, so hostile input cannot exhaust the stack.
inline constexpr int kMaximumDepth = 64;

Bytes serialize(const Object& root);

struct ParseResult {
    std::shared_ptr<const Object> root;  // null on failure
    std::string error;                   // what was wrong, with the byte offset
};
ParseResult parse(std::span<const std::uint8_t> data);

}  // namespace platform::keyed_archive
