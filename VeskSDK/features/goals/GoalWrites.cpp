/*
 * Keeps one goals screen's view of the shared write record. Each goal's money, edit and deletion
 * writes come from the record under keys built per goal and are held in a KeptWrites keyed by goal
 * id and kind. keepThoseOf registers each goal once and picks up writes the record already has. A
 * subscription to the record's new keys keeps the writes made later. told() relabels what the kept
 * writes tell with the goal's id and kind.
 */
#include "VeskSDK/features/goals/GoalWrites.hpp"

#include <algorithm>
#include <string>

#include "VeskSDK/viewmodel/WriteRecord.hpp"

namespace vesk {
namespace {

// Maps a goal id and write kind to the record's key for that write.
std::string recordKey(std::int64_t id, GoalWrite write) {
    switch (write) {
        case GoalWrite::money: return WriteKey::goalMoney(id);
        case GoalWrite::edit: return WriteKey::goalEdit(id);
        case GoalWrite::deletion: break;
    }
    // Deletion leaves the switch and takes this key.
    return WriteKey::goalDeletion(id);
}

}  // namespace

GoalWrites::GoalWrites(VeskAuthCredentials customer, const platform::ObservableObject& holder)
    : customer_(std::move(customer)), kept_(holder) {
    // Only keys that keepThoseOf registered are taken; any other key the record makes is ignored.
    made_ = WriteRecord::shared().made().sink([this](const std::string& key) {
        const auto watched = watched_.find(key);
        if (watched == watched_.end()) return;
        if (std::shared_ptr<OwnedWrite> entry = WriteRecord::shared().find(customer_, key))
            kept_.keep(watched->second, std::move(entry));
    });
}

std::shared_ptr<OwnedWrite> GoalWrites::of(std::int64_t id, GoalWrite write) {
    const Key key{id, write};
    // A write already kept is returned as is. Otherwise the record hands out the write under this
    // key, and it is kept from now on.
    if (std::shared_ptr<OwnedWrite> kept = kept_.find(key)) return kept;
    std::shared_ptr<OwnedWrite> entry = WriteRecord::shared().write(customer_, recordKey(id, write));
    kept_.keep(key, entry);
    return entry;
}

void GoalWrites::keepThoseOf(const std::vector<Goal>& goals) {
    for (const Goal& goal : goals) {
        // Goals without an id, and goals seen before, are skipped, so each goal's three keys are
        // registered only once.
        if (!goal.id || !lookedAt_.insert(*goal.id).second) continue;
        for (const GoalWrite write : {GoalWrite::money, GoalWrite::edit, GoalWrite::deletion}) {
            const std::string key = recordKey(*goal.id, write);
            watched_[key] = Key{*goal.id, write};
            if (std::shared_ptr<OwnedWrite> entry = WriteRecord::shared().find(customer_, key))
                kept_.keep(Key{*goal.id, write}, std::move(entry));
        }
    }
}

bool GoalWrites::deletionOnItsWay() const {
    return std::ranges::any_of(kept_.writes(), [](const auto& entry) {
        // The first part of the key is the goal id and the second is the write kind.
        return entry.first.second == GoalWrite::deletion && entry.second->onItsWay();
    });
}

platform::Publisher<GoalWriteTold> GoalWrites::told() const {
    return kept_.told().map([](const KeptWrites<Key>::Told& told) {
        return GoalWriteTold{told, told.key.first, told.key.second};
    });
}

}  // namespace vesk
