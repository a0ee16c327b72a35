/*
 * Routes each line to the installed sink, or else to stdout with a newline and a flush; one mutex
 * serializes printing and swapping the sink.
 */
#include "platform/runtime/Console.hpp"

#include <cstdio>
#include <mutex>

namespace platform {

namespace {
std::mutex sinkMutex;
Console::Sink& sinkSlot() {
    static Console::Sink sink;
    return sink;
}
}  // namespace

void Console::print(std::string_view line) {
    std::lock_guard lock(sinkMutex);
    if (auto& sink = sinkSlot()) {
        // The sink runs while the lock is held, so it must not call print or setSink itself.
        sink(line);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

Console::Sink Console::setSink(Sink sink) {
    std::lock_guard lock(sinkMutex);
    auto previous = std::move(sinkSlot());
    sinkSlot() = std::move(sink);
    return previous;
}

}  // namespace platform
