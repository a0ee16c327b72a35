#pragma once
// Process-wide state every part of the kit reads: the current day, the host's string table and
// the customer's first and last transaction dates. Each property is safe to use from any thread.
#include <cstdint>
#include <optional>
#include <string>

#include "VeskSDK/core/LockedProperty.hpp"
#include "platform/reactive/ObservableObject.hpp"
#include "platform/runtime/Clock.hpp"

namespace vesk {

class VeskGlobals final : public platform::ObservableObject {
public:
    static VeskGlobals& shared();

    // The moment the last view model set up its period (creation time until then).
    LockedProperty<platform::Date> today;
    // The month key ("MM yyyy") of `today`; empty until a view model sets it.
    LockedProperty<std::string> todayKey;
    // The host's string table, looked up before the kit's own.
    LockedProperty<std::optional<std::string>> localizationTableName;
    LockedProperty<std::optional<platform::Date>> firstTransactionDate;
    LockedProperty<std::optional<platform::Date>> lastTransactionDate;
    // Set once one answer of "/customers/current" with data has been stored in this process.
    LockedProperty<bool> fetchedTransactionDate;
    // Moves with each start of the kit (`forgetCustomer`), so a date-range read made before it stores nothing when
    // its answer comes. (Whose requests may go is the token manager's: VeskTokenManager::customer.)
    LockedProperty<std::uint64_t> customer;

    // The earliest moment a period may start: the first transaction date, else the last, else now.
    static platform::Date allowedStartDate();

    // The kit starts (for a customer, or for the same one with a fresh token): what was known of the transactions
    // goes (their dates, and that they were read), to be read again.
    void forgetCustomer();
    // Back to the values at creation (tests running several cases in one process).
    void reset();

private:
    VeskGlobals();
};

}  // namespace vesk
