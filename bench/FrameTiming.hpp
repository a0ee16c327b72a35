#pragma once
// What the screen benchmarks share: this thread's CPU time, the median of a run of samples, and the envelope the
// local test server answers with.
#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "platform/foundation/Json.hpp"

namespace vesk::bench {

inline double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

inline double median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + long(values.size() / 2), values.end());
    return values[values.size() / 2];
}

inline std::string envelope(const platform::Json& data) {
    return platform::dumpJson(platform::Json{{"data", data}, {"message", "ok"}});
}

}  // namespace vesk::bench
