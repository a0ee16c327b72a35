/*
 * Keeps a per-thread chain of reader scopes linked through `previous_`, so nested scopes must end
 * in reverse order of their start.
 */
#include "platform/reactive/ReadTracking.hpp"

#include <utility>

namespace platform {

namespace {
thread_local ReaderScope* innermost = nullptr;
}  // namespace

ReaderScope::ReaderScope(std::shared_ptr<const ValueReader> reader)
    : reader_(std::move(reader)), previous_(std::exchange(innermost, this)) {}

ReaderScope::~ReaderScope() { innermost = previous_; }

const std::shared_ptr<const ValueReader>* ReaderScope::current() {
    // A scope made with a null reader hides outer readers: while it is innermost, current()
    // reports none.
    return innermost && innermost->reader_ ? &innermost->reader_ : nullptr;
}

}  // namespace platform
