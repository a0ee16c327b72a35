#pragma once
// Localized texts and counts as the records' display members need them (internal to the model).

#include <cstdint>
#include <string>
#include <string_view>

namespace vesk::model {

// The localized text of a "vesk_sdk_str_" key: the host's table, then the kit's, else the key itself.
std::string localized(std::string_view key);

// The localized "vesk_sdk_str_transaction_count" format with `count` as its one integer argument.
std::string transactionCountText(std::int64_t count);

}  // namespace vesk::model
