#pragma once
// What the customer spent at one brand (merchant) over a period.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "VeskSDK/model/DatePickerheaderProtocol.hpp"
#include "VeskSDK/core/RecordCoding.hpp"
#include "VeskSDK/model/TileProtocol.hpp"

namespace vesk {

struct BrandSpend {
  std::optional<std::string> brandID{};
  std::optional<std::string> brandName{};
  std::optional<std::string> brandLogoURL{};  // path under mediaBaseUrl
  std::optional<std::string> currencyCode{};
  std::int64_t transactionCount = 0;
  double amount = 0;

  // Every optional absent, count and amount 0.
  static BrandSpend emptyValue();

  // Display (tile and period header alike) ----------------------------------------------------------
  std::string id() const { return brandID.value_or(""); }
  std::string title() const { return brandName.value_or(""); }
  std::string subtitle() const;  // the localized transaction-count text
  // mediaBaseUrl followed by the logo path unchanged; empty text without one. The scheme is not used.
  std::string leadingImage(platform::ColorScheme colorScheme) const;
  bool showSubtitle() const { return transactionCount > 0; }

  // Coding and changes ------------------------------------------------------------------------------
  static BrandSpend decode(const platform::JsonDecoder& d);
  void encode(platform::JsonEncoder& e) const;

  struct Changes {
    std::optional<std::string> brandID{};
    std::optional<std::string> brandName{};
    std::optional<std::string> brandLogoURL{};
    std::optional<std::string> currencyCode{};
    std::optional<double> amount{};
    std::optional<std::int64_t> transactionCount{};
  };
  BrandSpend with(const Changes& changes) const;

  auto fields() const { return std::tie(brandID, brandName, brandLogoURL, currencyCode, transactionCount, amount); }
  friend bool operator==(const BrandSpend& a, const BrandSpend& b) { return recordsEqual(a, b); }
};

std::shared_ptr<const TileProtocol> asTile(const BrandSpend& spend);
// Title the brand name, subtitle the count text (shown only for a count above 0), no icon; red and amount shown.
std::shared_ptr<const DatePickerheaderProtocol> asDatePickerHeader(const BrandSpend& spend);

}  // namespace vesk
