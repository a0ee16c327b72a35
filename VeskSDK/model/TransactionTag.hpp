#pragma once
// A tag value kept in screen state (the tags of a transaction themselves travel as plain texts). Not coded.

#include <string>

#include "VeskSDK/core/RecordCoding.hpp"

namespace vesk {

struct TransactionTag {
  std::string id{};
  std::string label{};

  auto fields() const { return std::tie(id, label); }
  friend bool operator==(const TransactionTag& a, const TransactionTag& b) { return recordsEqual(a, b); }
  static constexpr bool isHashable = true;
};

}  // namespace vesk
