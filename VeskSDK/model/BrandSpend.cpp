/*
 * Gives a brand's spend record its display text for tiles and period headers, its JSON coding and
 * field-wise changes. asTile and asDatePickerHeader wrap the record in adapters, so list and
 * header views read the same display methods.
 */
#include "VeskSDK/model/BrandSpend.hpp"

#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/model/SpendViews.hpp"
#include "VeskSDK/model/RecordSettings.hpp"

namespace vesk {

BrandSpend BrandSpend::emptyValue() { return BrandSpend{}; }

// The count goes in as-is, so a count of 0 still yields text; showSubtitle decides whether it is
// shown.
std::string BrandSpend::subtitle() const { return trFormat("vesk_sdk_str_transaction_count", transactionCount); }

std::string BrandSpend::leadingImage(platform::ColorScheme /*colorScheme*/) const {
  if (!brandLogoURL) return "";
  return pictureAddress(mediaBaseUrl, *brandLogoURL);
}

BrandSpend BrandSpend::decode(const platform::JsonDecoder& d) {
  BrandSpend s;
  s.brandID = d.optional<std::string>("brand_id");
  s.brandName = d.optional<std::string>("brand_name");
  // txn_count and amount are required, so a record lacking either fails to decode. The four texts
  // may be absent.
  s.transactionCount = d.require<std::int64_t>("txn_count");
  s.brandLogoURL = d.optional<std::string>("brand_logo");
  s.currencyCode = d.optional<std::string>("currency_code");
  s.amount = d.require<double>("amount");
  return s;
}

void BrandSpend::encode(platform::JsonEncoder& e) const {
  e.encodeIfPresent("brand_id", brandID);
  e.encodeIfPresent("brand_name", brandName);
  e.encode("txn_count", transactionCount);
  e.encodeIfPresent("brand_logo", brandLogoURL);
  e.encodeIfPresent("currency_code", currencyCode);
  e.encode("amount", amount);
}

// Each field set in Changes replaces the copy's field; unset ones keep the current value.
BrandSpend BrandSpend::with(const Changes& c) const {
  BrandSpend s = *this;
  detail::applyChange(s.brandID, c.brandID);
  detail::applyChange(s.brandName, c.brandName);
  detail::applyChange(s.brandLogoURL, c.brandLogoURL);
  detail::applyChange(s.currencyCode, c.currencyCode);
  detail::applyChange(s.amount, c.amount);
  detail::applyChange(s.transactionCount, c.transactionCount);
  return s;
}

std::shared_ptr<const TileProtocol> asTile(const BrandSpend& spend) {
  return std::make_shared<model::SpendTile<BrandSpend>>(spend);
}

std::shared_ptr<const DatePickerheaderProtocol> asDatePickerHeader(const BrandSpend& spend) {
  return std::make_shared<model::SpendHeader<BrandSpend>>(spend);
}

}  // namespace vesk
