#pragma once
// The kit's one record of the customer's writes: each write is kept under the record it changes (goal 12's money,
// goal 12, a new goal, the savings plan, the monthly budget, the category budgets, one of transaction 55's writes),
// not by the screen that sent it. Every screen, showing, sheet and entry-object factory that can send a write for a
// record takes that record's entry from here, so a screen shown again, a second screen over the same record and a
// host's own form all see the write on its way or unsettled, send nothing meanwhile, and read first after an unknown
// outcome.
//
// The record belongs to the customer: when the kit starts serving another one (`VeskGlobals::forgetCustomer`), the
// writes of the one before are forgotten. An entry that is idle and held by nobody else is let go.
//
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "VeskSDK/viewmodel/OwnedWrite.hpp"

namespace vesk {

class WriteRecord {
public:
    static WriteRecord& shared();

    // The entry of the write kept under `key` (one of `WriteKey`'s), made idle when there is none.
    std::shared_ptr<OwnedWrite> write(const std::string& key);
    // The entry under `key` when one is kept (tests, and a look that only shows it).
    std::shared_ptr<OwnedWrite> find(const std::string& key);

    // Forgets every write (tests running several cases in one process).
    void reset();

private:
    WriteRecord() = default;
    // Drops the last customer's writes when another is served, and the idle entries nobody holds.
    void tidy();

    std::uint64_t customer_ = 0;
    std::map<std::string, std::shared_ptr<OwnedWrite>> writes_;
};

// The records writes are kept under.
namespace WriteKey {
// Money added to goal `id`.
std::string goalMoney(std::int64_t id);
// Goal `id` itself: its edit and its deletion.
std::string goalEdit(std::int64_t id);
std::string goalDeletion(std::int64_t id);
// A goal being created (one at a time).
std::string newGoal();
// The customer's savings shared out among their goals.
std::string savingsAllocation();
std::string savingsPlan();
std::string monthlyBudget();
std::string categoryBudgets();
// One of transaction `id`'s writes, named by `write` ("save", "report", "category", "custom category", "cancel").
std::string transaction(std::int64_t id, const std::string& write);
}  // namespace WriteKey

}  // namespace vesk
