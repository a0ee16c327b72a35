#pragma once
// An account a goal saves from, from "/account"; the options of the account dropdown.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "VeskSDK/model/DropdownItemProtocol.hpp"
#include "VeskSDK/core/RecordCoding.hpp"

namespace vesk {

struct Account {
  std::optional<std::int64_t> id{};
  std::optional<std::string> name{};

  // The dropdown label: the name, or empty text.
  std::string label() const { return name.value_or(""); }

  static Account decode(const platform::JsonDecoder& d) {
    return Account{d.optional<std::int64_t>("id"), d.optional<std::string>("name")};
  }
  void encode(platform::JsonEncoder& e) const {
    e.encodeIfPresent("id", id);
    e.encodeIfPresent("name", name);
  }

  // Equality and hashing are the dropdown's: same identifier (or both absent) and same label, so an absent name
  // equals an empty one.
  auto fields() const { return std::make_tuple(id, label()); }
  friend bool operator==(const Account& a, const Account& b) { return recordsEqual(a, b); }
  static constexpr bool isHashable = true;
};

std::shared_ptr<const DropdownItemProtocol> asDropdownItem(const Account& account);

}  // namespace vesk
