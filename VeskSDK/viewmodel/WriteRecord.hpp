#pragma once
// The kit's one record of the customer's writes: each write is kept under the record it changes (goal 12's money,
// goal 12, the creation of a goal, the savings plan, the monthly budget, the category budgets, one of transaction 55's writes),
// not by the screen that sent it. Every screen, showing, sheet and entry-object factory that can send a write for a
// record takes that record's entry from here, so a screen shown again, a second screen over the same record and a
// host's own form all see the write on its way or unsettled, send nothing meanwhile, and read first after an unknown
// outcome.
//
// The record belongs to the customer the kit was started for (VeskTokenManager::startFor), never to a screen: two
// entry objects started for one customer share it, whatever customer ids they were given; a start for another
// customer forgets the writes of the one before. A screen made for a customer the kit no longer serves gets an entry
// of its own, kept nowhere: whatever it sends is not sent (the request pipeline sends only the served customer's
// requests). An entry that is idle and held by nobody else is let go.
//
// Main thread only.
#include <cstdint>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "VeskSDK/viewmodel/OwnedWrite.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/reactive/Subject.hpp"

namespace vesk {

class WriteRecord {
public:
    static WriteRecord& shared();

    // The entry of the write kept under `key` (one of `WriteKey`'s) for the screen made with `customer`, made idle
    // when there is none.
    std::shared_ptr<OwnedWrite> write(const VeskAuthCredentials& customer, const std::string& key);
    // The entry under `key` when one is kept for the screen made with `customer`.
    std::shared_ptr<OwnedWrite> find(const VeskAuthCredentials& customer, const std::string& key);
    // The keys of the entries kept for the screen made with `customer` that begin with `prefix`.
    std::vector<std::string> keys(const VeskAuthCredentials& customer, std::string_view prefix);
    // The keys of the entries made from now on, as each is made: a screen showing a record whose writes it does not
    // hold yet (a goal listed before any showing wrote it, a creation begun from another flow) keeps its entry as soon
    // as there is one.
    platform::Publisher<std::string> made() const { return made_.publisher(); }

    // Forgets every write (tests running several cases in one process).
    void reset();

private:
    WriteRecord() = default;
    // Drops the last customer's writes when the kit serves another, and the idle entries nobody holds.
    void tidy();

    std::optional<std::uint64_t> customer_;
    std::map<std::string, std::shared_ptr<OwnedWrite>> writes_;
    platform::PassthroughSubject<std::string> made_;
};

// The records writes are kept under.
namespace WriteKey {
// Money added to goal `id`.
std::string goalMoney(std::int64_t id);
// Goal `id` itself: its edit and its deletion.
std::string goalEdit(std::int64_t id);
std::string goalDeletion(std::int64_t id);
// The creation of a goal, kept under what it creates (`fields`: what the customer set, as the creation is recognised
// by): an unsettled creation of one goal never stands in the way of another.
std::string newGoal(const platform::Json& fields);
// What every creation's key begins with.
inline constexpr std::string_view newGoals = "goal/new/";
// The customer's savings shared out among their goals.
std::string savingsAllocation();
std::string savingsPlan();
std::string monthlyBudget();
std::string categoryBudgets();
// One of transaction `id`'s writes, named by `write` ("save", "report", "category", "custom category", "cancel").
std::string transaction(std::int64_t id, const std::string& write);
}  // namespace WriteKey

}  // namespace vesk
