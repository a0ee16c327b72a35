/*
 * Turns text keys into display texts and formats a transaction count into the count format named
 * by its key.
 */
#include "VeskSDK/model/ModelText.hpp"

#include "platform/foundation/NumberFormatter.hpp"

namespace vesk::model {

std::string localized(std::string_view key) { return std::string(key); }

std::string transactionCountText(std::int64_t count) {
  return platform::formatLocalizedInteger(localized("vesk_sdk_str_transaction_count"), count);
}

}  // namespace vesk::model
