/*
 * Keeps the kit's process-wide state in one never-destroyed instance. forgetCustomer clears the
 * transaction dates and bumps the customer counter, and reset also restores today, its key and the
 * string table.
 */
#include "VeskSDK/core/VeskGlobals.hpp"

namespace vesk {

VeskGlobals::VeskGlobals()
    : today(*this, platform::Clock::current()->now()),
      todayKey(*this, std::string()),
      localizationTableName(*this, std::nullopt),
      firstTransactionDate(*this, std::nullopt),
      lastTransactionDate(*this, std::nullopt),
      fetchedTransactionDate(*this, false),
      customer(*this, 0) {}

VeskGlobals& VeskGlobals::shared() {
    static VeskGlobals* instance = new VeskGlobals();  // never destroyed: tasks may outlive main()
    return *instance;
}

platform::Date VeskGlobals::allowedStartDate() {
    auto& globals = shared();
    if (auto first = globals.firstTransactionDate.get()) return *first;
    if (auto last = globals.lastTransactionDate.get()) return *last;
    // With neither date known, the earliest start is the current moment on the clock in use.
    return platform::Clock::current()->now();
}

void VeskGlobals::forgetCustomer() {
    // Incremented, never reset, so the value differs from the one any earlier read captured.
    customer.set(customer.get() + 1);
    firstTransactionDate.set(std::nullopt);
    lastTransactionDate.set(std::nullopt);
    fetchedTransactionDate.set(false);
}

void VeskGlobals::reset() {
    today.set(platform::Clock::current()->now());
    todayKey.set({});
    localizationTableName.set(std::nullopt);
    forgetCustomer();
}

}  // namespace vesk
