/*
 * Turns a transaction's review state into display text and chip colours, builds its logo address,
 * and codes the record under the back end's keys. The chip colours come from the configuration's
 * transaction-detail set for the scheme. One helper picks the text and background pair, so both
 * colour methods agree. On decode a missing required key fails, while a missing optional key
 * leaves its field empty. with() copies the record and applies changes, and asTile wraps a copy in
 * a tile class local to this file for generic rows.
 */
#include "VeskSDK/model/VeskTransaction.hpp"

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/ColorUtilities.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/model/RecordSettings.hpp"

namespace vesk {

namespace {

using Colors = Config::ComponentSpecific::TransactionDetailColors;

// Which colour texts of the set a chip of this review state uses.
std::pair<const std::string*, const std::string*> chipColors(const Colors& colors,
                                                             const std::optional<Review>& review) {
  // No review and a review without a status both land on the reported colours below, as does every
  // open status. Only closed and updated have their own pair.
  const std::optional<Status> status = review ? review->status : std::nullopt;
  if (status == Status::closed) return {&colors.closedText, &colors.closedBg};
  if (status == Status::updated) return {&colors.updatedText, &colors.updatedBg};
  // Returns pointers into the given set, so the set must outlive their use; both callers
  // dereference them while the set is still alive.
  return {&colors.reportedText, &colors.reportedBg};
}

class TransactionTile final : public TileProtocol {
public:
  explicit TransactionTile(VeskTransaction transaction) : transaction_(std::move(transaction)) {}
  EitherIntOrString id() const override { return transaction_.id; }
  // Falls back to the raw description when there is no brand name. userEditedBrandName is not
  // consulted here.
  std::string title() const override { return transaction_.brandName.value_or(transaction_.rawDescription); }
  std::optional<std::string> subtitle() const override { return transaction_.category.name; }
  std::optional<std::string> trailing() const override { return std::nullopt; }
  double value() const override { return transaction_.amount; }
  std::string leadingImage(platform::ColorScheme scheme) const override { return transaction_.leadingImage(scheme); }

private:
  VeskTransaction transaction_;
};

}  // namespace

std::optional<std::string> VeskTransaction::reviewStatus() const {
  if (!review || !review->status) return std::nullopt;
  // The three open states share one "reported" label, so a pending report and an in-progress one
  // look alike to the customer.
  switch (*review->status) {
    case Status::closed: return tr("vesk_sdk_str_closed");
    case Status::updated: return tr("vesk_sdk_str_updated");
    case Status::reported:
    case Status::pending:
    case Status::inProgress: return tr("vesk_sdk_str_reported");
  }
  // Reached only for an enum value outside the listed cases.
  return std::nullopt;
}

std::optional<platform::Color> VeskTransaction::reviewStatusColor(const Config& config,
                                                                  platform::ColorScheme colorScheme) const {
  const auto colors = config.txDetailColors(colorScheme);
  if (!colors) return std::nullopt;
  // For example, a review with status pending takes colors.reportedText.
  return asColor(*chipColors(*colors, review).first);
}

std::optional<platform::Color> VeskTransaction::reviewStatusBgColor(const Config& config,
                                                                    platform::ColorScheme colorScheme) const {
  const auto colors = config.txDetailColors(colorScheme);
  if (!colors) return std::nullopt;
  return asColor(*chipColors(*colors, review).second);
}

std::string VeskTransaction::leadingImage(platform::ColorScheme /*colorScheme*/) const {
  // An empty logo name counts as missing, so both an unset and an empty brandLogo get the
  // placeholder file.
  const std::string logo = brandLogo.value_or("");
  return pictureAddress(mediaBaseUrl, logo.empty() ? "no-image-provided.img" : logo);
}

bool VeskTransaction::hasTime() const {
  // The two letters may appear anywhere in the text and in either order. A plain "y-M-d" date
  // holds neither.
  return transactionDate.find('T') != std::string::npos && transactionDate.find('Z') != std::string::npos;
}

VeskTransaction VeskTransaction::decode(const platform::JsonDecoder& d) {
  VeskTransaction t;
  // A missing key read with require fails the whole decode, while one read with optional leaves
  // the field empty. Required keys: id, the three texts, amount, the date, the three validity
  // flags and category.
  t.id = d.require<std::int64_t>("id");
  t.globalTxID = d.require<std::string>("global_tx_id");
  t.rawDescription = d.require<std::string>("raw_description");
  t.categoryID = d.require<std::string>("category_id");
  t.brandName = d.optional<std::string>("brand_name");
  t.brandLogo = d.optional<std::string>("brand_logo");
  t.currencyCode = d.optional<std::string>("currency_code");
  t.amount = d.require<double>("amount");
  t.roundedAmount = d.optional<double>("rounded_amount");
  t.transactionDate = d.require<std::string>("transaction_date");
  t.userNote = d.optional<std::string>("user_note");
  t.isBrandValid = d.require<bool>("is_brand_valid");
  t.isLogoValid = d.require<bool>("is_logo_valid");
  t.userEditedBrandName = d.optional<std::string>("user_edited_brand_name");
  t.isCategoryValid = d.require<bool>("is_category_valid");
  t.userEditedCategoryId = d.optional<std::string>("user_edited_category_id");
  t.tags = d.optional<std::vector<std::string>>("tags");
  t.review = d.optional<Review>("review");
  t.category = d.require<Category>("category");
  t.suggestedCategory = d.optional<Category>("suggested_category");
  return t;
}

void VeskTransaction::encode(platform::JsonEncoder& e) const {
  e.encode("id", id);
  e.encode("global_tx_id", globalTxID);
  e.encode("raw_description", rawDescription);
  e.encode("category_id", categoryID);
  e.encodeIfPresent("brand_name", brandName);
  e.encodeIfPresent("brand_logo", brandLogo);
  e.encodeIfPresent("currency_code", currencyCode);
  e.encode("amount", amount);
  e.encodeIfPresent("rounded_amount", roundedAmount);
  e.encode("transaction_date", transactionDate);
  e.encodeIfPresent("user_note", userNote);
  e.encode("is_brand_valid", isBrandValid);
  e.encode("is_logo_valid", isLogoValid);
  e.encodeIfPresent("user_edited_brand_name", userEditedBrandName);
  e.encode("is_category_valid", isCategoryValid);
  e.encodeIfPresent("user_edited_category_id", userEditedCategoryId);
  e.encodeIfPresent("tags", tags);
  e.encodeIfPresent("review", review);
  e.encode("category", category);
  e.encodeIfPresent("suggested_category", suggestedCategory);
}

// Starts from a copy, so the receiver is unchanged. Every field goes through applyChange with its
// own entry from the changes.
VeskTransaction VeskTransaction::with(const Changes& c) const {
  VeskTransaction t = *this;
  detail::applyChange(t.id, c.id);
  detail::applyChange(t.transactionDate, c.transactionDate);
  detail::applyChange(t.userNote, c.userNote);
  detail::applyChange(t.globalTxID, c.globalTxID);
  detail::applyChange(t.rawDescription, c.rawDescription);
  detail::applyChange(t.categoryID, c.categoryID);
  detail::applyChange(t.brandName, c.brandName);
  detail::applyChange(t.brandLogo, c.brandLogo);
  detail::applyChange(t.currencyCode, c.currencyCode);
  detail::applyChange(t.amount, c.amount);
  detail::applyChange(t.roundedAmount, c.roundedAmount);
  detail::applyChange(t.isBrandValid, c.isBrandValid);
  detail::applyChange(t.isLogoValid, c.isLogoValid);
  detail::applyChange(t.userEditedBrandName, c.userEditedBrandName);
  detail::applyChange(t.isCategoryValid, c.isCategoryValid);
  detail::applyChange(t.userEditedCategoryId, c.userEditedCategoryId);
  detail::applyChange(t.tags, c.tags);
  detail::applyChange(t.review, c.review);
  detail::applyChange(t.category, c.category);
  detail::applyChange(t.suggestedCategory, c.suggestedCategory);
  return t;
}

// The tile holds its own copy of the transaction and is shared as const, so later changes to the
// argument are not seen through it.
std::shared_ptr<const TileProtocol> asTile(const VeskTransaction& transaction) {
  return std::make_shared<TransactionTile>(transaction);
}

}  // namespace vesk
