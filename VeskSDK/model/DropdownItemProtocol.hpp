#pragma once
// One option of a dropdown. Two options of the same record type are equal when both identifiers are absent or both
// present and equal, and the labels are equal.

#include <cstdint>
#include <optional>
#include <string>
#include <typeinfo>

namespace vesk {

class DropdownItemProtocol {
public:
  virtual ~DropdownItemProtocol() = default;

  virtual std::optional<std::int64_t> id() const = 0;
  virtual std::string label() const = 0;

  friend bool operator==(const DropdownItemProtocol& a, const DropdownItemProtocol& b) {
    return typeid(a) == typeid(b) && a.id() == b.id() && a.label() == b.label();
  }
};

}  // namespace vesk
