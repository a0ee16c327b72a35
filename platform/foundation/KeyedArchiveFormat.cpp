/*
 * Converts between the object tree and its byte form. serialize drives a Writer that appends the
 * header and the root's tag, then recursive class names, member counts and tagged values. parse
 * drives a Reader that checks the header and walks the same layout with a bounds-checked cursor,
 * throwing Malformed at the first problem; parse turns that into a null root and a message. Every
 * length and count is a little-endian base-128 varint, so Writer and Reader must agree on the tag
 * numbers and on the order: class name, count, then key and value per member.
 */
#include "platform/foundation/KeyedArchiveFormat.hpp"

#include <bit>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <unordered_set>

#include "platform/foundation/Unicode.hpp"

namespace platform::keyed_archive {

namespace {

// The four header bytes; expectMagic compares exactly this many, with no terminator.
constexpr std::string_view kMagic = "VKAR";
constexpr std::uint8_t kVersion = 1;

// These numbers are part of the stored form: renumbering one makes existing archives read as other
// kinds or fail as unknown tags.
enum Tag : std::uint8_t {
    kNull = 0,
    kInteger = 1,
    kDouble = 2,
    kFalse = 3,
    kTrue = 4,
    kText = 5,
    kBytes = 6,
    kObject = 7,
};

// ------------------------------------------------------------------ writing

class Writer {
public:
    // Output builds up here; serialize moves it out once the root is written.
    Bytes bytes;

    // Seven bits per byte, low group first, with the high bit set on every byte but the last. For
    // example 300 becomes 0xAC 0x02: the low seven bits 0x2C with 0x80 added, then 300 >> 7 = 2.
    // Values below 128 take one byte, and a full 64-bit value takes ten.
    void varint(std::uint64_t value) {
        while (value >= 0x80) {
            bytes.push_back(static_cast<std::uint8_t>(value | 0x80));
            value >>= 7;
        }
        bytes.push_back(static_cast<std::uint8_t>(value));
    }

    // A length-prefixed run with no tag, used for keys and class names, and after kText for text
    // values. Bytes go in as given, so UTF-8 validity is up to the caller; the reader refuses
    // invalid text.
    void text(std::string_view value) {
        varint(value.size());
        bytes.insert(bytes.end(), value.begin(), value.end());
    }

    // Writes no tag for the object itself, so the caller writes kObject first; members go out in
    // vector order.
    void object(const Object& object) {
        text(object.className);
        varint(object.members.size());
        for (const auto& [key, member] : object.members) {
            text(key);
            value(member);
        }
    }

    // Dispatches on the variant's active alternative to the matching write overload below, each of
    // which emits its tag byte first.
    void value(const Value& value) {
        std::visit([this](const auto& v) { write(v); }, value);
    }

private:
    void write(Null) { bytes.push_back(kNull); }
    void write(std::int64_t v) {
        bytes.push_back(kInteger);
        // Zigzag maps signed to unsigned so small magnitudes stay short: 0→0, -1→1, 1→2, -2→3. v
        // >> 63 is all ones for negatives and flips the shifted bits; for -1 that is 0x…FE ^ 0x…FF
        // = 1.
        varint((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
    }
    void write(double v) {
        bytes.push_back(kDouble);
        // The bit pattern is stored low byte first whatever the host byte order, so signed zero
        // and NaN payloads survive the round trip.
        const auto bits = std::bit_cast<std::uint64_t>(v);
        for (int i = 0; i < 8; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
        }
    }
    void write(bool v) { bytes.push_back(v ? kTrue : kFalse); }
    void write(const std::string& v) {
        bytes.push_back(kText);
        text(v);
    }
    void write(const Bytes& v) {
        bytes.push_back(kBytes);
        varint(v.size());
        bytes.insert(bytes.end(), v.begin(), v.end());
    }
    void write(const std::shared_ptr<const Object>& v) {
        bytes.push_back(kObject);
        object(*v);
    }
};

// ------------------------------------------------------------------ reading

struct Malformed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Reader {
public:
    // The span is not copied, so the data must outlive the reader; position_ is the offset of the
    // next unread byte.
    explicit Reader(std::span<const std::uint8_t> data) : data_(data) {}

    // The length check keeps memcmp inside the buffer. These two errors throw directly rather than
    // through fail, so their messages carry no byte offset.
    void expectMagic() {
        if (data_.size() < kMagic.size() + 1 || std::memcmp(data_.data(), kMagic.data(), kMagic.size()) != 0) {
            throw Malformed("not a keyed archive");
        }
        position_ = kMagic.size();
        if (byte() != kVersion) {
            throw Malformed("unsupported archive version");
        }
    }

    // Reads the tag, then the object at depth 1, and requires the object to end exactly at the
    // last byte, so trailing data is refused.
    std::shared_ptr<const Object> root() {
        if (byte() != kObject) {
            fail("the root value is not an object");
        }
        auto object = readObject(1);
        if (position_ != data_.size()) {
            fail("bytes after the end of the archive");
        }
        return object;
    }

private:
    // Appends the current offset to the message; every read failure after the header goes through
    // here.
    [[noreturn]] void fail(const std::string& what) const {
        throw Malformed(what + " at byte " + std::to_string(position_));
    }

    std::uint8_t byte() {
        if (position_ >= data_.size()) {
            fail("archive truncated");
        }
        return data_[position_++];
    }

    // Accepts at most ten bytes (shifts 0 to 63); a tenth byte that still has its high bit set
    // fails as too long.
    std::uint64_t varint() {
        std::uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const std::uint8_t b = byte();
            value |= static_cast<std::uint64_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0) {
                return value;
            }
        }
        fail("integer too long");
    }

    // Compares the length with the bytes left instead of adding it to position_, so a huge
    // declared length cannot overflow. The returned span points into data_.
    std::span<const std::uint8_t> run() {
        const std::uint64_t length = varint();
        if (length > data_.size() - position_) {
            fail("archive truncated");
        }
        const auto bytes = data_.subspan(position_, static_cast<std::size_t>(length));
        position_ += static_cast<std::size_t>(length);
        return bytes;
    }

    // Copies the run and checks it is UTF-8 before returning, so every key, class name and text
    // value in a parsed tree is valid UTF-8.
    std::string text() {
        const auto bytes = run();
        std::string value(bytes.begin(), bytes.end());
        if (!unicode::isValidUtf8(value)) {
            fail("text is not valid UTF-8");
        }
        return value;
    }

    // The root counts as depth 1, so up to kMaximumDepth levels are read and one more fails.
    // Members keep archive order; the set catches a repeated key, which is quoted in the message.
    std::shared_ptr<const Object> readObject(int depth) {
        if (depth > kMaximumDepth) {
            fail("objects nested too deeply");
        }
        auto object = std::make_shared<Object>();
        object->className = text();
        const std::uint64_t count = varint();
        // Every member takes at least two bytes (empty key, tag): a larger count cannot be honest.
        if (count > (data_.size() - position_) / 2) {
            fail("member count larger than the archive");
        }
        std::unordered_set<std::string> keys;
        for (std::uint64_t i = 0; i < count; ++i) {
            std::string key = text();
            if (!keys.insert(key).second) {
                fail("key \"" + key + "\" repeated");
            }
            // value(depth) passes this object's depth; only a nested object adds one.
            object->members.emplace_back(std::move(key), value(depth));
        }
        return object;
    }

    Value value(int depth) {
        switch (byte()) {
            case kNull: return Null{};
            case kInteger: {
                const std::uint64_t zigzag = varint();
                // Undoes the zigzag: ~(zigzag & 1) + 1 is 0 for even codes and all ones for odd
                // ones, so 3 gives 1 ^ all ones = -2.
                return static_cast<std::int64_t>((zigzag >> 1) ^ (~(zigzag & 1) + 1));
            }
            case kDouble: {
                std::uint64_t bits = 0;
                for (int i = 0; i < 8; ++i) {
                    bits |= static_cast<std::uint64_t>(byte()) << (8 * i);
                }
                return std::bit_cast<double>(bits);
            }
            case kFalse: return false;
            case kTrue: return true;
            case kText: return text();
            case kBytes: {
                const auto bytes = run();
                return Bytes(bytes.begin(), bytes.end());
            }
            case kObject: return readObject(depth + 1);
            // Steps back so the reported offset is that of the bad tag byte itself.
            default: --position_; fail("unknown value tag");
        }
    }

    std::span<const std::uint8_t> data_;
    std::size_t position_ = 0;
};

}  // namespace

// Linear scan returning the first member with that key; the pointer stays valid only until members
// changes.
const Value* Object::find(const std::string& key) const {
    for (const auto& [name, value] : members) {
        if (name == key) {
            return &value;
        }
    }
    return nullptr;
}

// Replaces in place so the key keeps its first position, otherwise appends; this keeps keys
// unique, which the reader requires.
void Object::set(std::string key, Value value) {
    for (auto& [name, existing] : members) {
        if (name == key) {
            existing = std::move(value);
            return;
        }
    }
    members.emplace_back(std::move(key), std::move(value));
}

Bytes serialize(const Object& root) {
    Writer writer;
    writer.bytes.assign(kMagic.begin(), kMagic.end());
    writer.bytes.push_back(kVersion);
    // The root is written as a tagged value so the reader treats it like any other object value.
    writer.bytes.push_back(kObject);
    writer.object(root);
    return std::move(writer.bytes);
}

// Only Malformed is caught; other exceptions, such as allocation failure, still reach the caller.
ParseResult parse(std::span<const std::uint8_t> data) {
    try {
        Reader reader(data);
        reader.expectMagic();
        return ParseResult{reader.root(), {}};
    } catch (const Malformed& error) {
        return ParseResult{nullptr, error.what()};
    }
}

}  // namespace platform::keyed_archive
