/*
 * Builds one in-memory object per archiver. Each encode call repairs the key, and any text, to
 * valid UTF-8 and stores it through Object::set. encodedData then serializes that object together
 * with everything nested in it.
 */
#include "platform/foundation/KeyedArchiver.hpp"

#include "platform/foundation/KeyedArchiveFormat.hpp"
#include "platform/foundation/Unicode.hpp"

namespace platform {

namespace {

// Archives hold only valid UTF-8 (the reader refuses anything else), so a bad sequence is written as U+FFFD
// rather than making an archive that cannot be read back.
std::string validText(std::string_view text) {
    // Valid input is copied unchanged; only invalid input is rebuilt scalar by scalar.
    if (unicode::isValidUtf8(text)) {
        return std::string(text);
    }
    std::string repaired;
    for (const char32_t scalar : unicode::scalars(text)) {
        repaired += unicode::utf8FromScalar(scalar);
    }
    return repaired;
}

}  // namespace

// The object is created here and never replaced, so object_ is never null.
KeyedArchiver::KeyedArchiver(std::string className) : object_(std::make_shared<keyed_archive::Object>()) {
    object_->className = validText(className);
}

const std::string& KeyedArchiver::className() const {
    return object_->className;
}

void KeyedArchiver::encodeInt64(std::string_view key, std::int64_t value) {
    object_->set(validText(key), value);
}

void KeyedArchiver::encodeDouble(std::string_view key, double value) {
    object_->set(validText(key), value);
}

void KeyedArchiver::encodeBool(std::string_view key, bool value) {
    object_->set(validText(key), value);
}

void KeyedArchiver::encodeString(std::string_view key, std::string_view value) {
    object_->set(validText(key), validText(value));
}

// Stores null, so the reader's decodeString gives nothing for this key, just as for a missing one.
void KeyedArchiver::encodeOptionalString(std::string_view key, const std::optional<std::string>& value) {
    if (value) {
        encodeString(key, *value);
    } else {
        encodeNull(key);
    }
}

void KeyedArchiver::encodeData(std::string_view key, std::span<const std::uint8_t> bytes) {
    object_->set(validText(key), keyed_archive::Bytes(bytes.begin(), bytes.end()));
}

void KeyedArchiver::encodeObject(std::string_view key, const KeyedArchiver& object) {
    // Copies the nested object's class name and member list as they are now, so later writes to
    // that archiver do not reach this one; objects it already holds are shared.
    object_->set(validText(key), std::make_shared<const keyed_archive::Object>(*object.object_));
}

void KeyedArchiver::encodeNull(std::string_view key) {
    object_->set(validText(key), keyed_archive::Null{});
}

// Each call serializes the whole tree afresh, and the archiver stays usable for more writes.
std::vector<std::uint8_t> KeyedArchiver::encodedData() const {
    return keyed_archive::serialize(*object_);
}

}  // namespace platform
