#pragma once
// What a read of the record a write changes says of that write. Only `made` is news: a read that does not show the
// write right after its answer was lost proves nothing more than that it does not show it yet.
namespace vesk {

enum class WriteVerdict {
    made,        // the record holds what only this write leaves
    notMade,     // the record was read, and holds nothing of it
    cannotTell,  // a read failed, or what it found proves neither
};

// A read's verdict on whether the record it read shows the write.
inline WriteVerdict verdictOf(bool shows) { return shows ? WriteVerdict::made : WriteVerdict::notMade; }

}  // namespace vesk
