#pragma once
// What the benchmark programs with ratio targets share: a console reporter that remembers each run's adjusted real
// time so ratios between runs can be printed after the table, and the main() that runs them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vesk::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    // The time per iteration of a run by its full name ("Name/arg/real_time"), in the run's own unit.
    std::optional<double> time(const std::string& run) const {
        const auto found = times_.find(run);
        if (found == times_.end()) return std::nullopt;
        return found->second;
    }

    // The ratio of two runs, when both ran and the denominator is positive.
    std::optional<double> ratio(const std::string& numerator, const std::string& denominator) const {
        const auto top = time(numerator);
        const auto bottom = time(denominator);
        if (!top || !bottom || *bottom <= 0) return std::nullopt;
        return *top / *bottom;
    }

    // Prints "ratio <label>: <value>" with the target appended, when both runs ran.
    void printRatio(const std::string& label, const std::string& numerator, const std::string& denominator,
                    const std::string& target = "") const {
        const auto value = ratio(numerator, denominator);
        if (!value) return;
        std::printf("ratio %s: %.3f%s\n", label.c_str(), *value, target.empty() ? "" : (" (" + target + ")").c_str());
    }

private:
    std::map<std::string, double> times_;
};

// Runs the registered benchmarks; `before` prepares process-wide state, `after` prints what the reporter recorded.
inline int runBenchmarks(int argc, char** argv, const std::function<void()>& before,
                         const std::function<void(const RatioReporter&)>& after) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (before) before();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (after) after(reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace vesk::bench
