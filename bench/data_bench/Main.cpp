// Runs the benchmarks, then prints each registered ratio against its limit; the exit status is
// 1 when a ratio is over its limit.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "RatioCheck.h"

namespace {

class CollectingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs)
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "mean")
                seconds_[run.benchmark_name().substr(0, run.benchmark_name().find("_mean"))] =
                    run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    const std::map<std::string, double>& times() const { return seconds_; }

private:
    std::map<std::string, double> seconds_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    bool ok = true;
    for (const auto& r : RatioLimits()) {
        auto m = reporter.times().find(r.measured);
        auto b = reporter.times().find(r.baseline);
        if (m == reporter.times().end() || b == reporter.times().end()) {
            std::printf("ratio %s / %s: not measured in this run\n", r.measured.c_str(),
                        r.baseline.c_str());
            continue;
        }
        double ratio = m->second / b->second;
        bool within = ratio <= r.limit;
        ok = ok && within;
        std::printf("ratio %s / %s = %.3f (limit %.2f): %s\n", r.measured.c_str(),
                    r.baseline.c_str(), ratio, r.limit, within ? "ok" : "OVER THE LIMIT");
    }
    return ok ? 0 : 1;
}
