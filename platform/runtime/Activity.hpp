#pragma once
// One count of the process's hand-overs of work: a job queued or finished on the worker pool, a block posted to the
// main queue, a transfer started or ended. Whoever looks at several places where work can wait (the pool, the
// transfers, the main queue) reads the count before and after its look: when it did not move, no work passed from
// one place to another while it looked, so what it saw held at one moment.
#include <atomic>
#include <cstdint>

namespace platform::activity {

namespace detail {
inline std::atomic<std::uint64_t> moves{0};
}

// Work was handed over: queued, posted, started or finished (any thread).
inline void moved() noexcept { detail::moves.fetch_add(1, std::memory_order_seq_cst); }

// The hand-overs so far.
inline std::uint64_t count() noexcept { return detail::moves.load(std::memory_order_seq_cst); }

}  // namespace platform::activity
