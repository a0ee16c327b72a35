#pragma once
// The two ways a field can show a value that is not text. A parseable format style is a value type with a
// `FormatInput`, `format(value)` and `parse(text)` (nothing when the text does not parse). A `Formatter` is a
// shared object that converts values of any type: `string(for:)` may give no text, `getObjectValue` gives
// nothing on failure and otherwise an object of whatever type it produces.
#include <any>
#include <concepts>
#include <optional>
#include <string>

namespace vesk {

template <class F>
concept ParseableFormatStyle = requires(const F& style, const typename F::FormatInput& value, const std::string& text) {
    { style.format(value) } -> std::convertible_to<std::string>;
    { style.parse(text) } -> std::convertible_to<std::optional<typename F::FormatInput>>;
};

class Formatter {
public:
    virtual ~Formatter() = default;
    virtual std::optional<std::string> string(const std::any& value) const = 0;
    virtual std::optional<std::any> getObjectValue(const std::string& text) const = 0;
};

}  // namespace vesk
