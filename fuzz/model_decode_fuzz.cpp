// Arbitrary bytes as each top-level payload the kit decodes: any input either decodes or fails with a
// DecodingError; nothing else may escape, crash or leak. What decodes must encode and decode again.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "VeskSDK/model/AllCategorySpend.hpp"
#include "VeskSDK/model/BrandSpend.hpp"
#include "VeskSDK/model/BudgetSummary.hpp"
#include "VeskSDK/model/CategoryBudget.hpp"
#include "VeskSDK/model/CategoryBudgetSpend.hpp"
#include "VeskSDK/model/Goal.hpp"
#include "VeskSDK/model/Savings.hpp"
#include "VeskSDK/model/VeskResponse.hpp"
#include "VeskSDK/model/VeskTransaction.hpp"

namespace {

template <class Payload>
void decodeAs(const platform::Json& document) {
  try {
    const auto response = platform::decodeJsonValue<vesk::VeskResponse<Payload>>(document);
    const std::string again = platform::encodeJsonString(response);
    platform::decodeJson<vesk::VeskResponse<Payload>>(again);
  } catch (const platform::DecodingError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  platform::Json document;
  try {
    document = platform::parseJson(bytes);
  } catch (const platform::DecodingError&) {
    return 0;
  }
  decodeAs<std::vector<vesk::VeskTransaction>>(document);
  decodeAs<vesk::VeskTransaction>(document);
  decodeAs<std::vector<vesk::Goal>>(document);
  decodeAs<vesk::Goal>(document);
  decodeAs<vesk::Savings>(document);
  decodeAs<vesk::BudgetSummary>(document);
  decodeAs<std::vector<vesk::CategoryBudget>>(document);
  decodeAs<std::vector<vesk::CategoryBudgetSpend>>(document);
  decodeAs<vesk::AllCategorySpend>(document);
  decodeAs<std::vector<vesk::BrandSpend>>(document);
  return 0;
}
