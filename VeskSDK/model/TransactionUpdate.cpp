/*
 * Turns one customer edit of a transaction into a request body and codes the same record. map()
 * writes its own keys and collapses related fields into one validity flag. decode and encode
 * mirror the fields one to one. with() copies the record and applies a set of field changes to the
 * copy.
 */
#include "VeskSDK/model/TransactionUpdate.hpp"

namespace vesk {

platform::Json TransactionUpdate::map() const {
  platform::Json body = platform::Json::object();
  if (id) body["id"] = *id;
  if (isLogoValid) body["is_logo_valid"] = *isLogoValid;
  // An edited brand name forces is_brand_valid to false, and isBrandValid is then ignored. For
  // example, isBrandValid true together with a typed name still sends false.
  if (userEditedBrandName) {
    body["is_brand_valid"] = false;
    body["user_edited_brand_name"] = *userEditedBrandName;
  } else if (isBrandValid) {
    body["is_brand_valid"] = *isBrandValid;
  }
  // The three category branches are exclusive and checked in this order: an id beats a name, and
  // either one makes isCategoryValid ignored, with false sent instead.
  if (userEditedCategoryId) {
    body["is_category_valid"] = false;
    body["user_edited_category_id"] = *userEditedCategoryId;
  } else if (userEditedCategoryName) {
    body["is_category_valid"] = false;
    body["user_edited_category_name"] = *userEditedCategoryName;
  } else if (isCategoryValid) {
    body["is_category_valid"] = *isCategoryValid;
  }
  if (tags) body["tags"] = *tags;
  if (note) body["user_note"] = *note;
  return body;
}

TransactionUpdate TransactionUpdate::decode(const platform::JsonDecoder& d) {
  TransactionUpdate u;
  u.id = d.optional<std::int64_t>("id");
  u.isBrandValid = d.optional<bool>("is_brand_valid");
  u.isLogoValid = d.optional<bool>("is_logo_valid");
  u.userEditedBrandName = d.optional<std::string>("user_edited_brand_name");
  u.isCategoryValid = d.optional<bool>("is_category_valid");
  u.userEditedCategoryId = d.optional<std::string>("user_edited_category_id");
  u.userEditedCategoryName = d.optional<std::string>("user_edited_category_name");
  u.note = d.optional<std::string>("note");
  u.tags = d.optional<std::vector<std::string>>("tags");
  return u;
}

void TransactionUpdate::encode(platform::JsonEncoder& e) const {
  e.encodeIfPresent("id", id);
  e.encodeIfPresent("is_brand_valid", isBrandValid);
  e.encodeIfPresent("is_logo_valid", isLogoValid);
  e.encodeIfPresent("user_edited_brand_name", userEditedBrandName);
  e.encodeIfPresent("is_category_valid", isCategoryValid);
  e.encodeIfPresent("user_edited_category_id", userEditedCategoryId);
  e.encodeIfPresent("user_edited_category_name", userEditedCategoryName);
  e.encodeIfPresent("note", note);
  e.encodeIfPresent("tags", tags);
}

// Works on a copy, so the receiver is unchanged. Each field, tags included, goes through
// applyChange with its own entry from the changes.
TransactionUpdate TransactionUpdate::with(const Changes& c) const {
  TransactionUpdate u = *this;
  detail::applyChange(u.id, c.id);
  detail::applyChange(u.isBrandValid, c.isBrandValid);
  detail::applyChange(u.isLogoValid, c.isLogoValid);
  detail::applyChange(u.userEditedBrandName, c.userEditedBrandName);
  detail::applyChange(u.isCategoryValid, c.isCategoryValid);
  detail::applyChange(u.userEditedCategoryId, c.userEditedCategoryId);
  detail::applyChange(u.userEditedCategoryName, c.userEditedCategoryName);
  detail::applyChange(u.note, c.note);
  detail::applyChange(u.tags, c.tags);
  return u;
}

}  // namespace vesk
