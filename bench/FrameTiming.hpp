#pragma once
// What the screen benchmarks measure with: this thread's CPU time, the heap in use, and the median of samples.
#include <malloc.h>

#include <algorithm>
#include <ctime>
#include <vector>

namespace bench {

inline double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

inline std::size_t heapInUse() { return mallinfo2().uordblks; }

inline double median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + long(values.size() / 2), values.end());
    return values[values.size() / 2];
}

}  // namespace bench
