#pragma once
// Runs the registered benchmarks, then prints each target as the ratio of a measured benchmark to
// its baseline measured in the same run. Exit status 1 when a ratio is over its bound.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

struct RatioTarget {
    std::string measured;
    std::string baseline;
    double maxRatio;
};

class CollectingReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> cpuTimeNs;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                cpuTimeNs[r.benchmark_name()] = r.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

inline int RunWithRatios(int argc, char** argv, const std::vector<RatioTarget>& targets) {
    benchmark::Initialize(&argc, argv);
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    int status = 0;
    std::printf("\n%-34s %-34s %8s %8s\n", "measured", "baseline", "ratio", "bound");
    for (const auto& t : targets) {
        auto m = reporter.cpuTimeNs.find(t.measured);
        auto b = reporter.cpuTimeNs.find(t.baseline);
        if (m == reporter.cpuTimeNs.end() || b == reporter.cpuTimeNs.end() || b->second <= 0)
            continue;
        double ratio = m->second / b->second;
        bool ok = ratio <= t.maxRatio;
        status |= ok ? 0 : 1;
        std::printf("%-34s %-34s %8.2f %8.2f %s\n", t.measured.c_str(), t.baseline.c_str(), ratio,
                    t.maxRatio, ok ? "ok" : "OVER");
    }
    benchmark::Shutdown();
    return status;
}

}  // namespace bench
