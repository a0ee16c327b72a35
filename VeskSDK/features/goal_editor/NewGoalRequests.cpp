#include "VeskSDK/features/goal_editor/NewGoalRequests.hpp"

#include <algorithm>

#include "VeskSDK/features/goal_editor/CustomerSetFields.hpp"
#include "VeskSDK/viewmodel/WriteRecord.hpp"

namespace vesk {

NewGoalRequests::NewGoalRequests(VeskAuthCredentials customer) : customer_(std::move(customer)) {
    // A creation's key is what it creates, which a flow or a goals screen made later (or beside the one that began
    // it) cannot know: it keeps every creation the customer's record holds, and each one made from now on.
    WriteRecord& record = WriteRecord::shared();
    for (const std::string& key : record.keys(customer_, WriteKey::newGoals)) keepFromRecord(key);
    made_ = record.made().sink([this](const std::string& key) {
        if (key.starts_with(WriteKey::newGoals)) keepFromRecord(key);
    });
}

void NewGoalRequests::keepFromRecord(const std::string& key) {
    if (std::shared_ptr<OwnedWrite> creation = WriteRecord::shared().find(customer_, key)) keep(key, std::move(creation));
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

}  // namespace vesk
