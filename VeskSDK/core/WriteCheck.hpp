#pragma once
// What settles a write whose answer was lost or unreadable: the reads of the records it changes, and the verdict on
// what they found. The reads are named after what they read (a record's path), so that one read serves every write
// that needs its record: the read a customer's next write is sent over is the one that settles the write before it.
#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "VeskSDK/core/WriteVerdict.hpp"
#include "platform/runtime/Task.hpp"

namespace vesk {

// One read of a record a write changes.
struct RecordRead {
    // What it reads (its path, or what it looks for): two reads of one name read the same.
    std::string name;
    // What it found, in the form its readers take it (see `RecordsRead::find`); nothing when the read failed.
    std::function<platform::Task<std::optional<std::any>>()> read;
};

// What reads found, by name; a read that failed found nothing.
class RecordsRead {
public:
    // What the read named `name` found, as `T`; none when it failed or was not made.
    template <class T>
    const T* find(const std::string& name) const {
        const auto found = found_.find(name);
        return found == found_.end() ? nullptr : std::any_cast<T>(&found->second);
    }
    void put(std::string name, std::any found) { found_.insert_or_assign(std::move(name), std::move(found)); }

private:
    std::map<std::string, std::any> found_;
};

struct WriteCheck {
    // What the verdict is drawn from, read together.
    std::vector<RecordRead> reads;
    // Made when what was read holds what only the write leaves; cannot tell when a read it needs failed.
    std::function<WriteVerdict(const RecordsRead&)> judge;

    explicit operator bool() const { return bool(judge); }
};

// `reads` and `more`, each name once (the first of a name is the one read).
std::vector<RecordRead> everyRead(std::vector<RecordRead> reads, const std::vector<RecordRead>& more);
// Makes each of `reads` at once and keeps what each found.
platform::Task<RecordsRead> readRecords(std::vector<RecordRead> reads);
// Reads what `check` judges by, and judges it.
platform::Task<WriteVerdict> readAndJudge(WriteCheck check);

}  // namespace vesk
