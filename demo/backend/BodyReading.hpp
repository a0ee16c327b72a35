#pragma once
// Reading request bodies strictly: a body of the wrong shape is the client's mistake and answers 400 with the
// decoder's own description (which names the offending key), never a guess.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "VeskSDK/model/BudgetUpdate.hpp"
#include "demo/backend/ApiError.hpp"
#include "platform/foundation/Json.hpp"

namespace demo::backend {

// Throws ApiError 400 when the body is not JSON.
platform::Json parseBody(std::string_view bytes);

template <class T>
T decodeBody(const platform::Json& body) {
  try {
    return platform::decodeJsonValue<T>(body);
  } catch (const platform::DecodingError& error) {
    throw ApiError::badRequest(std::string("The request body is not valid: ") + error.what());
  }
}

// A finite amount, greater than zero (or at least zero when `zeroAllowed`).
void requireAmount(double value, std::string_view key, bool zeroAllowed);

// PUT /transaction/{id}/: the keys of the kit's transaction update body.
struct TransactionChange {
  std::optional<std::int64_t> id;
  std::optional<bool> isLogoValid;
  std::optional<bool> isBrandValid;
  std::optional<std::string> userEditedBrandName;
  std::optional<bool> isCategoryValid;
  std::optional<std::string> userEditedCategoryId;
  std::optional<std::string> userEditedCategoryName;
  std::optional<std::string> userNote;
  std::optional<std::vector<std::string>> tags;  // trimmed, without empty or repeated ones
};
TransactionChange readTransactionChange(const platform::Json& body);

// POST /budget: {"amount": number}.
double readMonthlyBudget(const platform::Json& body);

// POST /goal/funds/add/{id}: {"source": "balance", "amount": number}.
double readFundsAmount(const platform::Json& body);

// POST /goal/funds/allocate: {"source": "savings", "method": "even"} or with "method": "perc" and "goals" rows of
// {"id", "perc"} (shares as fractions of 1). `shares` is empty for the even method.
struct AllocationRequest {
  bool even = true;
  std::vector<std::pair<std::int64_t, double>> shares;
};
AllocationRequest readAllocation(const platform::Json& body);

// "data:image/jpeg;base64,...": the picture's bytes. Throws 400 for anything that is not a base64 data URL.
std::string decodeDataUrl(std::string_view url);

}  // namespace demo::backend
