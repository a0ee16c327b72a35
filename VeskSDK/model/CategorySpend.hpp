#pragma once
// What the customer spent in one category over a period.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "VeskSDK/model/Category.hpp"
#include "VeskSDK/model/DatePickerheaderProtocol.hpp"
#include "VeskSDK/core/RecordCoding.hpp"
#include "VeskSDK/model/TileProtocol.hpp"

namespace vesk {

struct CategorySpend {
  std::string categoryID{};
  std::string categoryDesc{};
  std::int64_t count = 0;
  double amount = 0;
  std::string currencyCode = "AED";  // not coded: always "AED" when made, whatever the back end sends
  Category category{};

  // Display (tile and period header alike) ----------------------------------------------------------
  const std::string& id() const { return categoryID; }
  const std::string& title() const { return category.name; }
  std::string subtitle() const;  // the localized transaction-count text
  std::string leadingImage(platform::ColorScheme colorScheme) const { return category.getIconUrl(colorScheme); }

  // Coding and changes ------------------------------------------------------------------------------
  static CategorySpend decode(const platform::JsonDecoder& d);
  void encode(platform::JsonEncoder& e) const;

  struct Changes {
    std::optional<std::string> categoryID{};
    std::optional<std::string> categoryDesc{};
    std::optional<std::int64_t> count{};
    std::optional<double> amount{};
    std::optional<Category> category{};
  };
  // The copy's currencyCode is "AED" again.
  CategorySpend with(const Changes& changes) const;

  auto fields() const { return std::tie(categoryID, categoryDesc, count, amount, currencyCode, category); }
  friend bool operator==(const CategorySpend& a, const CategorySpend& b) { return recordsEqual(a, b); }
};

std::shared_ptr<const TileProtocol> asTile(const CategorySpend& spend);
// Title the category name, subtitle the count text, no icon; red, amount and subtitle shown.
std::shared_ptr<const DatePickerheaderProtocol> asDatePickerHeader(const CategorySpend& spend);

}  // namespace vesk
