#pragma once
// What the goal screens keep with one of the customer's writes beyond any showing of them, for as long as the
// customer's record of writes keeps the write: the edits of a save on its way (an editor shown again shows them), the
// back end's words of a refused addition (the goal's detail shown since tells them). Beside the record rather than in
// it: what is kept (pictures among the edits) is the screens' own, not the write's.
// Main thread only.
#include <memory>
#include <utility>
#include <vector>

#include "VeskSDK/viewmodel/OwnedWrite.hpp"

namespace vesk {

// The `T` kept with `write`, the same for every caller, made empty the first time; it goes once the record lets the
// write go (settled and held by nobody, or another customer served).
template <class T>
std::shared_ptr<T> keptWith(const std::shared_ptr<OwnedWrite>& write) {
    static std::vector<std::pair<std::weak_ptr<OwnedWrite>, std::shared_ptr<T>>> kept;
    std::erase_if(kept, [](const auto& entry) { return entry.first.expired(); });
    for (const auto& [owner, value] : kept)
        if (owner.lock() == write) return value;
    kept.emplace_back(write, std::make_shared<T>());
    return kept.back().second;
}

}  // namespace vesk
