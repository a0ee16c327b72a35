#pragma once
// One bank transaction of the customer, with its category and the state of the customer's report.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VeskSDK/model/Category.hpp"
#include "VeskSDK/core/RecordCoding.hpp"
#include "VeskSDK/model/Review.hpp"
#include "VeskSDK/model/TileProtocol.hpp"
#include "platform/ui/graphics/Color.hpp"

namespace vesk {

class Config;

struct VeskTransaction {
  std::int64_t id = 0;
  std::string globalTxID{};
  std::string rawDescription{};
  std::string categoryID{};
  std::optional<std::string> brandName{};
  std::optional<std::string> brandLogo{};     // file name under mediaBaseUrl
  std::optional<std::string> currencyCode{};
  double amount = 0;
  std::optional<double> roundedAmount{};
  std::string transactionDate{};              // "y-M-d", or "yyyy-MM-d'T'HH:mm:ss.SSSSSS'Z'" (see hasTime())
  std::optional<std::string> userNote{};
  bool isBrandValid = true;
  bool isLogoValid = true;
  std::optional<std::string> userEditedBrandName{};
  bool isCategoryValid = true;
  std::optional<std::string> userEditedCategoryId{};
  std::optional<std::vector<std::string>> tags{};
  std::optional<Review> review{};
  Category category{};
  std::optional<Category> suggestedCategory{};

  // Display ---------------------------------------------------------------------------------------
  // The localized report-status text; absent without a review status.
  std::optional<std::string> reviewStatus() const;
  // Text and background colours of the report-status chip, from the configuration's transaction-detail colour set
  // for the scheme (an empty colour text is clear). Absent only when the configuration has no such set.
  std::optional<platform::Color> reviewStatusColor(const Config& config, platform::ColorScheme colorScheme) const;
  std::optional<platform::Color> reviewStatusBgColor(const Config& config, platform::ColorScheme colorScheme) const;
  // mediaBaseUrl followed by the logo name, or by "no-image-provided.img" without one. The scheme is not used.
  std::string leadingImage(platform::ColorScheme colorScheme) const;
  // Whether transactionDate carries a time: it contains both "T" and "Z".
  bool hasTime() const;

  // Coding and changes ------------------------------------------------------------------------------
  static VeskTransaction decode(const platform::JsonDecoder& d);
  void encode(platform::JsonEncoder& e) const;

  struct Changes {
    std::optional<std::int64_t> id{};
    std::optional<std::string> transactionDate{};
    std::optional<std::string> userNote{};
    std::optional<std::string> globalTxID{};
    std::optional<std::string> rawDescription{};
    std::optional<std::string> categoryID{};
    std::optional<std::string> brandName{};
    std::optional<std::string> brandLogo{};
    std::optional<std::string> currencyCode{};
    std::optional<double> amount{};
    std::optional<double> roundedAmount{};
    std::optional<bool> isBrandValid{};
    std::optional<bool> isLogoValid{};
    std::optional<std::string> userEditedBrandName{};
    std::optional<bool> isCategoryValid{};
    std::optional<std::string> userEditedCategoryId{};
    std::optional<std::vector<std::string>> tags{};
    std::optional<Review> review{};
    std::optional<Category> category{};
    std::optional<Category> suggestedCategory{};
  };
  VeskTransaction with(const Changes& changes) const;

  auto fields() const {
    return std::tie(id, globalTxID, rawDescription, categoryID, brandName, brandLogo, currencyCode, amount,
                    roundedAmount, transactionDate, userNote, isBrandValid, isLogoValid, userEditedBrandName,
                    isCategoryValid, userEditedCategoryId, tags, review, category, suggestedCategory);
  }
  friend bool operator==(const VeskTransaction& a, const VeskTransaction& b) { return recordsEqual(a, b); }
  static constexpr bool isHashable = true;
};

// Tile of a transaction row: id `id`, value `amount`, leading image leadingImage().
std::shared_ptr<const TileProtocol> asTile(const VeskTransaction& transaction);

}  // namespace vesk
