#pragma once
// A closed list of choices with text raw values, declared once as a table and given the usual operations: raw and
// string value, lookup by exact text, all cases in order, hashing by raw value, JSON coding as one text value, and
// the coding-key description. A choice has no integer key.
//
//   enum class SaveFrequency { monthly, weekly };
//   template <> struct ChoiceTable<SaveFrequency> {
//       static constexpr std::string_view typeName = "SaveFrequency";
//       static constexpr std::array<std::pair<SaveFrequency, std::string_view>, 2> cases{{...}};
//   };
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/Json.hpp"

namespace vesk {

template <class E>
struct ChoiceTable;

template <class E>
concept Choice = std::is_enum_v<E> && requires {
    ChoiceTable<E>::typeName;
    ChoiceTable<E>::cases;
};

template <Choice E>
constexpr std::string_view rawValue(E value) {
    for (const auto& [choice, raw] : ChoiceTable<E>::cases)
        if (choice == value) return raw;
    return {};
}

template <Choice E>
constexpr std::string_view stringValue(E value) {
    return rawValue(value);
}

template <Choice E>
constexpr std::optional<int> intValue(E) {
    return std::nullopt;
}

// The case whose raw value equals `text` byte for byte; nothing for any other text.
template <Choice E>
constexpr std::optional<E> choiceFromRawValue(std::string_view text) {
    for (const auto& [choice, raw] : ChoiceTable<E>::cases)
        if (raw == text) return choice;
    return std::nullopt;
}

template <Choice E>
constexpr std::optional<E> choiceFromStringValue(std::string_view text) {
    return choiceFromRawValue<E>(text);
}

template <Choice E>
constexpr std::optional<E> choiceFromIntValue(int) {
    return std::nullopt;
}

template <Choice E>
std::vector<E> allCases() {
    std::vector<E> cases;
    for (const auto& entry : ChoiceTable<E>::cases) cases.push_back(entry.first);
    return cases;
}

// As a coding key: `SavingAllocationType(stringValue: "add_equally", intValue: nil)`.
template <Choice E>
std::string codingKeyDescription(E value) {
    return std::string(ChoiceTable<E>::typeName) + "(stringValue: \"" + std::string(rawValue(value)) +
           "\", intValue: nil)";
}

}  // namespace vesk

template <vesk::Choice E>
struct std::hash<E> {
    std::size_t operator()(E value) const noexcept { return std::hash<std::string_view>{}(vesk::rawValue(value)); }
};

template <vesk::Choice E>
struct platform::JsonCoder<E> {
    static E decode(const platform::JsonDecoder& d) {
        const std::string& raw = d.readString();
        const std::optional<E> choice = vesk::choiceFromRawValue<E>(raw);
        if (!choice)
            d.fail(platform::DecodingError::Kind::dataCorrupted,
                   "cannot initialize " + std::string(vesk::ChoiceTable<E>::typeName) + " from invalid String value " +
                       raw);
        return *choice;
    }
    static platform::Json encode(E value) { return std::string(vesk::rawValue(value)); }
};
