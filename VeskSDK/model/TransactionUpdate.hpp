#pragma once
// One change the customer makes to a transaction: note and tags, a logo, brand or category report, or cancelling a
// report. map() is the body of "PUT" to "/transaction/" + id + "/".

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "VeskSDK/core/RecordCoding.hpp"

namespace vesk {

struct TransactionUpdate {
  std::optional<std::int64_t> id{};
  std::optional<bool> isBrandValid{};
  std::optional<bool> isLogoValid{};
  std::optional<std::string> userEditedBrandName{};
  std::optional<bool> isCategoryValid{};
  std::optional<std::string> userEditedCategoryId{};
  std::optional<std::string> userEditedCategoryName{};
  std::optional<std::string> note{};
  std::optional<std::vector<std::string>> tags{};

  // The request body: a corrected brand travels with "is_brand_valid" false, a chosen or typed category with
  // "is_category_valid" false (a chosen one wins over a typed name), the note under "user_note"; nothing unset is
  // sent. Never fails.
  platform::Json map() const;

  // The record's own coding (note under "note") serves only the convenience members.
  static TransactionUpdate decode(const platform::JsonDecoder& d);
  void encode(platform::JsonEncoder& e) const;

  struct Changes {
    Change<std::int64_t> id{};
    Change<bool> isBrandValid{};
    Change<bool> isLogoValid{};
    Change<std::string> userEditedBrandName{};
    Change<bool> isCategoryValid{};
    Change<std::string> userEditedCategoryId{};
    Change<std::string> userEditedCategoryName{};
    Change<std::string> note{};
    std::optional<std::vector<std::string>> tags{};  // cannot clear
  };
  TransactionUpdate with(const Changes& changes) const;

  auto fields() const {
    return std::tie(id, isBrandValid, isLogoValid, userEditedBrandName, isCategoryValid, userEditedCategoryId,
                    userEditedCategoryName, note, tags);
  }
  friend bool operator==(const TransactionUpdate& a, const TransactionUpdate& b) { return recordsEqual(a, b); }
};

}  // namespace vesk
