/*
 * Reads a parsed keyed archive with class checks and a sticky error. forReading parses the data
 * and checks the root class. Each reader then looks its key up through find, which gives nothing
 * after an error or for a missing or null value, and records a type mismatch for any other kind.
 * decodeObject hands out another unarchiver over the nested object that shares the same State, so
 * the first error anywhere in the tree silences every reader of that archive.
 */
#include "platform/foundation/KeyedUnarchiver.hpp"

#include <algorithm>

#include "platform/foundation/KeyedArchiveFormat.hpp"

namespace platform {

namespace {

// Static, so className can return a reference that outlives any unarchiver.
const std::string kNoClass;

// Exact, case-sensitive match; an empty list allows no class.
bool allows(const std::vector<std::string>& allowedClasses, const std::string& className) {
    return std::find(allowedClasses.begin(), allowedClasses.end(), className) != allowedClasses.end();
}

ArchiveError classNotAllowed(const std::string& className, std::string_view key) {
    // An empty key stands for the root; decodeObject passes the key it read under.
    std::string where = key.empty() ? "the root object" : "the object under \"" + std::string(key) + "\"";
    return ArchiveError{ArchiveError::Kind::classNotAllowed,
                        where + " is of class \"" + className + "\", which is not allowed"};
}

}  // namespace

// Shared by a root unarchiver and every nested one made from it.
struct KeyedUnarchiver::State {
    std::optional<ArchiveError> error;
};

KeyedUnarchiver::KeyedUnarchiver(std::shared_ptr<State> state, std::shared_ptr<const keyed_archive::Object> object)
    : state_(std::move(state)), object_(std::move(object)) {}

KeyedUnarchiver KeyedUnarchiver::forReading(std::span<const std::uint8_t> data,
                                            std::vector<std::string> allowedClasses) {
    auto state = std::make_shared<State>();
    auto parsed = keyed_archive::parse(data);
    // parse gives a null root with a message on malformed input, so the unarchiver gets a null
    // object and the error already set.
    if (!parsed.root) {
        state->error = ArchiveError{ArchiveError::Kind::malformed, parsed.error};
        return KeyedUnarchiver(state, nullptr);
    }
    if (!allows(allowedClasses, parsed.root->className)) {
        state->error = classNotAllowed(parsed.root->className, "");
        return KeyedUnarchiver(state, nullptr);
    }
    return KeyedUnarchiver(state, std::move(parsed.root));
}

const std::optional<ArchiveError>& KeyedUnarchiver::error() const {
    return state_->error;
}

void KeyedUnarchiver::failWithError(ArchiveError error) {
    // Keeps only the first error, so a later one cannot hide the original cause.
    if (!state_->error) {
        state_->error = std::move(error);
    }
}

const std::string& KeyedUnarchiver::className() const {
    return state_->error || !object_ ? kNoClass : object_->className;
}

bool KeyedUnarchiver::containsValue(std::string_view key) const {
    // True for a key stored as null too, though the readers then give their zero value; false
    // after any error.
    return !state_->error && object_ && object_->find(std::string(key)) != nullptr;
}

// The value under `key` when it is a T; nothing when missing, null, or after an error. A value of another kind
// records a type mismatch.
template <typename T>
const T* KeyedUnarchiver::find(std::string_view key, const char* kindName) {
    if (state_->error || !object_) {
        return nullptr;
    }
    const keyed_archive::Value* value = object_->find(std::string(key));
    // Null counts as absent for every kind and records no mismatch.
    if (value == nullptr || std::holds_alternative<keyed_archive::Null>(*value)) {
        return nullptr;
    }
    if (const T* typed = std::get_if<T>(value)) {
        return typed;
    }
    failWithError(ArchiveError{ArchiveError::Kind::typeMismatch,
                               "the value under \"" + std::string(key) + "\" is not " + kindName});
    return nullptr;
}

std::int64_t KeyedUnarchiver::decodeInt64(std::string_view key) {
    const auto* value = find<std::int64_t>(key, "an integer");
    return value ? *value : 0;
}

double KeyedUnarchiver::decodeDouble(std::string_view key) {
    // Integers are accepted before the typed lookup, which would otherwise record a mismatch: 3
    // reads as 3.0. Every other kind falls through to find<double>.
    if (!state_->error && object_) {
        const keyed_archive::Value* value = object_->find(std::string(key));
        if (value != nullptr && std::holds_alternative<std::int64_t>(*value)) {
            return static_cast<double>(std::get<std::int64_t>(*value));
        }
    }
    const auto* value = find<double>(key, "a number");
    return value ? *value : 0.0;
}

bool KeyedUnarchiver::decodeBool(std::string_view key) {
    const auto* value = find<bool>(key, "a Boolean");
    return value ? *value : false;
}

std::optional<std::string> KeyedUnarchiver::decodeString(std::string_view key) {
    const auto* value = find<std::string>(key, "a text");
    return value ? std::optional<std::string>(*value) : std::nullopt;
}

std::optional<std::vector<std::uint8_t>> KeyedUnarchiver::decodeData(std::string_view key) {
    const auto* value = find<keyed_archive::Bytes>(key, "data");
    return value ? std::optional<std::vector<std::uint8_t>>(*value) : std::nullopt;
}

std::optional<KeyedUnarchiver> KeyedUnarchiver::decodeObject(std::string_view key,
                                                             const std::vector<std::string>& allowedClasses) {
    // find gives null after an error, for a missing or null value, or after recording a mismatch;
    // every one of these gives nothing here.
    const auto* value = find<std::shared_ptr<const keyed_archive::Object>>(key, "an object");
    if (value == nullptr) {
        return std::nullopt;
    }
    // The refused class is recorded on the shared state, so the parent and every sibling reader
    // stop answering too.
    if (!allows(allowedClasses, (*value)->className)) {
        failWithError(classNotAllowed((*value)->className, key));
        return std::nullopt;
    }
    // The nested reader shares both state_ and the nested object, so it stays valid after this
    // unarchiver is gone.
    return KeyedUnarchiver(state_, *value);
}

}  // namespace platform
