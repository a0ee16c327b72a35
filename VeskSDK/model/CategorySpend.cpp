/*
 * Decodes, encodes and copies-with-changes one category's spend, and wraps it as a tile or as a
 * period header through the generic spend views, which read its display members.
 */
#include "VeskSDK/model/CategorySpend.hpp"

#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/model/SpendViews.hpp"

namespace vesk {

// The count goes in as the one integer argument of the localized transaction-count format.
std::string CategorySpend::subtitle() const { return trFormat("vesk_sdk_str_transaction_count", count); }

// Every key is required, so a row missing any of them fails to decode; currencyCode is not read
// and keeps its default.
CategorySpend CategorySpend::decode(const platform::JsonDecoder& d) {
  CategorySpend s;
  s.categoryID = d.require<std::string>("category_id");
  s.categoryDesc = d.require<std::string>("category_desc");
  s.amount = d.require<double>("amount");
  s.count = d.require<std::int64_t>("count");
  s.category = d.require<Category>("category");
  return s;
}

void CategorySpend::encode(platform::JsonEncoder& e) const {
  e.encode("category_id", categoryID);
  e.encode("category_desc", categoryDesc);
  e.encode("amount", amount);
  e.encode("count", count);
  e.encode("category", category);
}

CategorySpend CategorySpend::with(const Changes& c) const {
  CategorySpend s = *this;
  detail::applyChange(s.categoryID, c.categoryID);
  detail::applyChange(s.categoryDesc, c.categoryDesc);
  detail::applyChange(s.count, c.count);
  detail::applyChange(s.amount, c.amount);
  detail::applyChange(s.category, c.category);
  s.currencyCode = "AED";
  return s;
}

std::shared_ptr<const TileProtocol> asTile(const CategorySpend& spend) {
  return std::make_shared<model::SpendTile<CategorySpend>>(spend);
}

std::shared_ptr<const DatePickerheaderProtocol> asDatePickerHeader(const CategorySpend& spend) {
  return std::make_shared<model::SpendHeader<CategorySpend>>(spend);
}

}  // namespace vesk
