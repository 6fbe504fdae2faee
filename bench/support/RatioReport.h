#pragma once
// Runs the registered benchmarks, then prints each target as the ratio of a measured benchmark to
// its baseline measured in the same run, and the cost per item of every benchmark run at several
// sizes. Each figure is the median of the repetitions (nine unless the command line says
// otherwise: three rounds of three, each round a process of its own), so a few disturbed
// repetitions, or one process whose memory happened to lie badly, do not decide a ratio. The
// repetitions of all the benchmarks of a round run interleaved in a random order (unless the
// command line says otherwise): the two sides of a ratio then meet the same changes of the
// machine's load over the run, where one after the other a side could run entirely in a busy
// minute and its baseline in a quiet one. Exit status 1 when a ratio is over its bound or a
// per-item cost grows more than allowed.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace bench {

// `measured` against `baseline`, at most `maxRatio` times its time. With `paired` set, the figure
// is instead the median of that benchmark's "ratio" counter: a benchmark that runs the same two
// sides in turns (Paired.h), so both meet the same moments of the machine; `measured` and
// `baseline` then name what the pair runs.
struct RatioTarget {
    std::string measured;
    std::string baseline;
    double maxRatio;
    std::string paired = {};
};

// The cost per item of `family` at each size from `fromSize` up may be at most `maxGrowth` times
// its cost at `fromSize`: a bend in the curve shows as a growth here. Sizes above `toSize` are
// left out, for a family whose largest size no longer fits in the cache on either side (bound it
// there by a ratio to its baseline instead).
struct ScalingTarget {
    std::string family;
    long fromSize = 1000;
    double maxGrowth = 2.0;
    long toSize = std::numeric_limits<long>::max();
};

class CollectingReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, std::vector<double>> cpuTimesNs;
    // The "ratio" counter of each repetition of a paired benchmark.
    std::map<std::string, std::vector<double>> ratios;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.iterations <= 0) continue;
            if (auto c = r.counters.find("ratio"); c != r.counters.end()) {
                ratios[r.benchmark_name()].push_back(c->second.value);
                continue;
            }
            // A benchmark that times itself (its work done by another process) is read by its own
            // time.
            const std::string name = r.benchmark_name();
            const bool wall = name.ends_with("/real_time") || name.ends_with("/manual_time");
            cpuTimesNs[name].push_back((wall ? r.GetAdjustedRealTime() : r.GetAdjustedCPUTime()) *
                                       1e9 / benchmark::GetTimeUnitMultiplier(r.time_unit));
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // The median of the repetitions of one benchmark (of its times, or of its ratios); 0 when
    // it did not run.
    static double Median(const std::map<std::string, std::vector<double>>& of,
                         const std::string& name) {
        auto it = of.find(name);
        if (it == of.end() || it->second.empty()) return 0;
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }
    static double Spread(const std::map<std::string, std::vector<double>>& of,
                         const std::string& name) {
        auto it = of.find(name);
        if (it == of.end() || it->second.empty()) return 0;
        auto [lo, hi] = std::minmax_element(it->second.begin(), it->second.end());
        return *lo > 0 ? *hi / *lo : 0;
    }
    double Median(const std::string& name) const { return Median(cpuTimesNs, name); }
    double Spread(const std::string& name) const { return Spread(cpuTimesNs, name); }
};

// "BM_Name/1000" -> ("BM_Name", 1000); a name without a numeric first argument gives size 0.
inline std::pair<std::string, long> SplitSize(const std::string& name) {
    size_t slash = name.find('/');
    if (slash == std::string::npos) return {name, 0};
    const char* arg = name.c_str() + slash + 1;
    char* end = nullptr;
    long size = std::strtol(arg, &end, 10);
    if (end == arg || (*end != '\0' && *end != '/')) return {name, 0};
    return {name.substr(0, slash), size};
}

// Takes `--flag=value` out of the arguments (the benchmark library knows no such flag) and
// returns the value; empty when it is not there.
inline std::string TakeFlag(std::vector<char*>& args, const char* flag) {
    const size_t n = std::strlen(flag);
    std::string value;
    std::erase_if(args, [&](char* a) {
        if (std::strncmp(a, flag, n) != 0 || a[n] != '=') return false;
        value = a + n + 1;
        return true;
    });
    return value;
}

// Runs the benchmarks in this process with the arguments, into the reporter.
inline void RunHere(std::vector<char*> args, CollectingReporter& reporter) {
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks(&reporter);
}

// One round: this program again, in a process of its own, its repetitions' times written to a
// file and read back into the reporter. False when the round did not run to its end.
inline bool RunRound(std::vector<char*> args, CollectingReporter& reporter) {
    char path[] = "/tmp/ratio-round-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return false;
    close(fd);
    std::string out = std::string("--ratio_round_out=") + path;
    args.push_back(out.data());
    args.push_back(nullptr);
    std::fflush(stdout);
    pid_t pid = 0;
    bool ok = posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, args.data(), environ) == 0;
    int status = 0;
    ok = ok && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (FILE* f = std::fopen(path, "r")) {
        char kind[16], name[512];
        double value = 0;
        while (ok && std::fscanf(f, "%15s %511s %lf", kind, name, &value) == 3)
            (std::strcmp(kind, "ratio") == 0 ? reporter.ratios : reporter.cpuTimesNs)[name]
                .push_back(value);
        std::fclose(f);
    } else {
        ok = false;
    }
    std::remove(path);
    return ok;
}

inline int RunWithRatios(int argc, char** argv, const std::vector<RatioTarget>& targets,
                         const std::vector<ScalingTarget>& scaling = {}) {
    std::vector<char*> args(argv, argv + argc);
    auto given = [&](const char* flag) {
        for (int i = 1; i < argc; ++i)
            if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0) return true;
        return false;
    };
    // A round run by the program itself (below): run, write the times, leave the report to it.
    if (const std::string out = TakeFlag(args, "--ratio_round_out"); !out.empty()) {
        CollectingReporter reporter;
        RunHere(args, reporter);
        benchmark::Shutdown();
        FILE* f = std::fopen(out.c_str(), "w");
        if (!f) return 1;
        for (const auto& [name, times] : reporter.cpuTimesNs)
            for (double ns : times) std::fprintf(f, "time %s %.17g\n", name.c_str(), ns);
        for (const auto& [name, ratios] : reporter.ratios)
            for (double r : ratios) std::fprintf(f, "ratio %s %.17g\n", name.c_str(), r);
        return std::fclose(f) == 0 ? 0 : 1;
    }
    // Where a program's memory lies moves from one process to the next (the addresses its heap,
    // its mappings and its stack begin at), and with it, by up to a third on this kind of
    // machine, what a walk over many objects costs, on either side of a ratio. So the
    // repetitions are run in rounds, each in a process of its own (three of three repetitions
    // unless the command line says otherwise), and every figure is the median over all of them.
    const std::string roundsGiven = TakeFlag(args, "--ratio_rounds");
    int rounds = roundsGiven.empty() ? 3 : std::max(1, std::atoi(roundsGiven.c_str()));
    if (given("--help") || given("--benchmark_list_tests")) rounds = 1;
    static char threeRepetitions[] = "--benchmark_repetitions=3";
    static char nineRepetitions[] = "--benchmark_repetitions=9";
    static char noAggregates[] = "--benchmark_report_aggregates_only=false";
    static char interleaved[] = "--benchmark_enable_random_interleaving=true";
    if (!given("--benchmark_repetitions")) {
        args.push_back(rounds > 1 ? threeRepetitions : nineRepetitions);
        args.push_back(noAggregates);
    }
    if (!given("--benchmark_enable_random_interleaving")) args.push_back(interleaved);
    CollectingReporter reporter;
    int status = 0;
    if (rounds == 1) {
        RunHere(args, reporter);
    } else {
        for (int r = 0; r < rounds; ++r) {
            std::printf("\n-- round %d of %d\n", r + 1, rounds);
            if (!RunRound(args, reporter)) {
                std::printf("round %d did not run to its end\n", r + 1);
                status = 1;
            }
        }
    }

    std::printf("\n%-40s %-40s %8s %8s %8s\n", "measured", "baseline", "ratio", "bound", "spread");
    // The spread is the largest over the smallest of the repetitions: of each side's times (the
    // wider of the two), or of a pair's ratios.
    for (const auto& t : targets) {
        double ratio = 0, spread = 0;
        if (!t.paired.empty()) {
            ratio = CollectingReporter::Median(reporter.ratios, t.paired);
            spread = CollectingReporter::Spread(reporter.ratios, t.paired);
        } else if (double m = reporter.Median(t.measured), b = reporter.Median(t.baseline);
                   m > 0 && b > 0) {
            ratio = m / b;
            spread = std::max(reporter.Spread(t.measured), reporter.Spread(t.baseline));
        }
        if (ratio <= 0) continue;
        bool ok = ratio <= t.maxRatio;
        status |= ok ? 0 : 1;
        std::printf("%-40s %-40s %8.2f %8.2f %8.2f %s\n", t.measured.c_str(), t.baseline.c_str(),
                    ratio, t.maxRatio, spread, ok ? "ok" : "OVER");
    }

    // Cost per item of every sized benchmark, in order of size within its family.
    std::map<std::string, std::map<long, double>> perItem;
    for (const auto& [name, times] : reporter.cpuTimesNs) {
        auto [family, size] = SplitSize(name);
        if (size > 0) perItem[family][size] = reporter.Median(name) / static_cast<double>(size);
    }
    std::printf("\n%-40s %10s %14s\n", "per item", "size", "ns per item");
    for (const auto& [family, sizes] : perItem) {
        if (sizes.size() < 2) continue;
        for (const auto& [size, ns] : sizes)
            std::printf("%-40s %10ld %14.2f\n", family.c_str(), size, ns);
    }
    for (const auto& s : scaling) {
        auto f = perItem.find(s.family);
        if (f == perItem.end()) continue;
        auto base = f->second.find(s.fromSize);
        if (base == f->second.end() || base->second <= 0) continue;
        for (const auto& [size, ns] : f->second) {
            if (size <= s.fromSize || size > s.toSize) continue;
            double growth = ns / base->second;
            bool ok = growth <= s.maxGrowth;
            status |= ok ? 0 : 1;
            std::printf("%-40s %10ld vs %-8ld growth %6.2f bound %5.2f %s\n", s.family.c_str(),
                        size, s.fromSize, growth, s.maxGrowth, ok ? "ok" : "OVER");
        }
    }
    benchmark::Shutdown();
    return status;
}

}  // namespace bench
