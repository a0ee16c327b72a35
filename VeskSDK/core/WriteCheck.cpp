/*
 * Gathers the reads a write check needs so that each named record is read once, starts them all
 * together, collects what each found by name, and lets the check's judge draw its verdict from
 * those findings.
 */
#include "VeskSDK/core/WriteCheck.hpp"

#include <algorithm>

namespace vesk {

// The first read of a name wins: reads {a} and more {a2 named a, b} give {a, b}, and a2 is never
// made.
std::vector<RecordRead> everyRead(std::vector<RecordRead> reads, const std::vector<RecordRead>& more) {
    for (const RecordRead& read : more) {
        if (std::ranges::none_of(reads, [&](const RecordRead& kept) { return kept.name == read.name; }))
            reads.push_back(read);
    }
    return reads;
}

platform::Task<RecordsRead> readRecords(std::vector<RecordRead> reads) {
    // Every read is on its way before the first is awaited (tasks start as they are made).
    std::vector<platform::Task<std::optional<std::any>>> running;
    running.reserve(reads.size());
    for (const RecordRead& read : reads) running.push_back(read.read());
    RecordsRead found;
    for (std::size_t i = 0; i < reads.size(); ++i) {
        std::optional<std::any> answer = co_await std::move(running[i]);
        if (answer) found.put(reads[i].name, std::move(*answer));
    }
    co_return found;
}

platform::Task<WriteVerdict> readAndJudge(WriteCheck check) {
    const RecordsRead found = co_await readRecords(check.reads);
    co_return check.judge(found);
}

}  // namespace vesk
