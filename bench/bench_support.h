#pragma once
// Runs the registered benchmarks and then prints, for each pair named, how many times slower the
// first is than the second.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kalmeo::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times_[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
    }

    // Prints "first / second = ratio (aim: at most limit)" for each pair; 1 when any aim was missed.
    int printRatios(const std::vector<std::pair<std::string, std::string>>& pairs, double limit) const
    {
        int missed = 0;
        for (const auto& [first, second] : pairs) {
            auto a = times_.find(first);
            auto b = times_.find(second);
            if (a == times_.end() || b == times_.end() || b->second <= 0)
                continue;
            double ratio = a->second / b->second;
            std::printf("%s / %s = %.2f (aim: at most %.2f)%s\n", first.c_str(), second.c_str(), ratio, limit,
                        ratio <= limit ? "" : "  <-- above the aim");
            missed += ratio > limit;
        }
        return missed ? 1 : 0;
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace kalmeo::bench
