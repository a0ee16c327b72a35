#include "VeskSDK/features/goal_editor/NewGoalRequests.hpp"

#include <algorithm>
#include <vector>

#include "VeskSDK/features/goal_editor/CustomerSetFields.hpp"
#include "VeskSDK/viewmodel/WriteRecord.hpp"
#include "platform/reactive/Subject.hpp"

namespace vesk {
namespace {

// The keys of the creations begun in this process, and the news of each one begun: a creation's key is what it
// creates, which a flow or a goals screen made later (or beside the one that began it) cannot know. The customer's
// record says which of them are that customer's and kept still.
struct CreationKeys {
    std::vector<std::string> keys;
    platform::PassthroughSubject<std::string> begun;
};

CreationKeys& creationKeys() {
    static CreationKeys keys;
    return keys;
}

}  // namespace

NewGoalRequests::NewGoalRequests(VeskAuthCredentials customer) : customer_(std::move(customer)) {
    CreationKeys& known = creationKeys();
    // Those the record has let go (settled and held by nobody, or another customer's) are forgotten here too.
    std::erase_if(known.keys, [this](const std::string& key) {
        std::shared_ptr<OwnedWrite> creation = WriteRecord::shared().find(customer_, key);
        if (!creation) return true;
        keep(key, std::move(creation));
        return false;
    });
    begun_ = known.begun.sink([this](const std::string& key) {
        if (std::shared_ptr<OwnedWrite> creation = WriteRecord::shared().find(customer_, key))
            keep(key, std::move(creation));
    });
}

void NewGoalRequests::keep(const std::string& key, std::shared_ptr<OwnedWrite> creation) {
    creations_.keep(key, std::move(creation));
}

std::shared_ptr<OwnedWrite> NewGoalRequests::creationOf(const platform::Json& sent) {
    const std::string key = WriteKey::newGoal(customerSetFields(sent));
    if (std::shared_ptr<OwnedWrite> kept = creations_.find(key)) return kept;
    std::shared_ptr<OwnedWrite> creation = WriteRecord::shared().write(customer_, key);
    keep(key, creation);
    return creation;
}

bool NewGoalRequests::creating() const {
    return std::ranges::any_of(creations_.writes(), [](const auto& kept) { return kept.second->onItsWay(); });
}

std::optional<std::uint64_t> NewGoalRequests::beginCreation(const std::shared_ptr<OwnedWrite>& creation,
                                                            platform::Json sent) {
    if (creating()) return std::nullopt;
    const auto kept = std::ranges::find_if(creations_.writes(), [&](const auto& entry) { return entry.second == creation; });
    if (kept == creations_.writes().end()) return std::nullopt;
    const std::string key = kept->first;
    // Sent from the flow's showing, so its outcome is told there while the flow is up.
    const std::optional<std::uint64_t> write = creation->begin(flowShowing(), std::move(sent));
    CreationKeys& known = creationKeys();
    if (write && std::ranges::find(known.keys, key) == known.keys.end()) {
        known.keys.push_back(key);
        known.begun.send(key);
    }
    return write;
}

}  // namespace vesk
