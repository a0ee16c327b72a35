/*
 * Keeps one shared map of write entries, each filed under the key of the record it changes and
 * tied to the customer VeskTokenManager serves. Each lookup first turns away a customer the kit
 * does not serve, then tidies the map. `write` makes an entry the first time a key is asked for
 * and announces that key on `made_`.
 */
#include "VeskSDK/viewmodel/WriteRecord.hpp"

#include "VeskSDK/core/VeskTokenManager.hpp"

namespace vesk {

WriteRecord& WriteRecord::shared() {
    static WriteRecord record;
    return record;
}

void WriteRecord::tidy() {
    // On the first call `customer_` is empty, so the comparison fails and the empty map simply
    // takes the served customer.
    if (const std::uint64_t served = VeskTokenManager::shared().customer(); served != customer_) {
        writes_.clear();
        customer_ = served;
        return;
    }
    std::erase_if(writes_, [](const auto& entry) {
        const auto& [key, write] = entry;
        // A use count of one means only this map holds the entry.
        return write.use_count() == 1 && *write->phase == WritePhase::idle;
    });
}

std::shared_ptr<OwnedWrite> WriteRecord::write(const VeskAuthCredentials& customer, const std::string& key) {
    // This entry is never stored or announced.
    if (!VeskTokenManager::shared().serves(customer)) return std::make_shared<OwnedWrite>(std::nullopt);
    tidy();
    std::shared_ptr<OwnedWrite> write = writes_[key];
    if (write) return write;
    write = std::make_shared<OwnedWrite>(customer_);
    writes_[key] = write;
    // The key is announced only once it is stored, so a subscriber's `find` sees the entry.
    made_.send(key);
    return write;
}

std::shared_ptr<OwnedWrite> WriteRecord::find(const VeskAuthCredentials& customer, const std::string& key) {
    if (!VeskTokenManager::shared().serves(customer)) return nullptr;
    tidy();
    const auto found = writes_.find(key);
    return found == writes_.end() ? nullptr : found->second;
}

std::vector<std::string> WriteRecord::keys(const VeskAuthCredentials& customer, std::string_view prefix) {
    std::vector<std::string> found;
    if (!VeskTokenManager::shared().serves(customer)) return found;
    tidy();
    // The sorted map keeps every key with the prefix together from its lower bound. The walk stops
    // at the first key without it.
    for (auto entry = writes_.lower_bound(std::string(prefix)); entry != writes_.end() && entry->first.starts_with(prefix);
         ++entry)
        found.push_back(entry->first);
    return found;
}

void WriteRecord::reset() {
    writes_.clear();
    customer_.reset();
}

namespace WriteKey {
std::string goalMoney(std::int64_t id) { return "goal/" + std::to_string(id) + "/money"; }
std::string goalEdit(std::int64_t id) { return "goal/" + std::to_string(id) + "/edit"; }
std::string goalDeletion(std::int64_t id) { return "goal/" + std::to_string(id) + "/deletion"; }
// Different fields dump to different JSON, so each creation gets its own key.
std::string newGoal(const platform::Json& fields) { return std::string(newGoals) + platform::dumpJson(fields); }
std::string savingsAllocation() { return "savings/allocation"; }
std::string savingsPlan() { return "savings/plan"; }
std::string monthlyBudget() { return "budget/monthly"; }
std::string categoryBudgets() { return "budget/categories"; }
std::string transaction(std::int64_t id, const std::string& write) {
    return "transaction/" + std::to_string(id) + "/" + write;
}
}  // namespace WriteKey

}  // namespace vesk
