#pragma once
// Both sides of a ratio in one benchmark, timed slice by slice in turn. Run apart, each side
// meets whatever the machine's other tenants do to the shared caches and memory in its own
// seconds, and on a shared machine that moves a memory-bound ratio by a fifth from one run to the
// next; in turns a few microseconds long both sides meet the same moments. The benchmark reports
// the ratio of the two sides' summed times as its counter "ratio" (RatioReport reads it for a
// target that names it as `paired`).

#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>

namespace bench {

// The time a pair's slices are measured in: the wall's, or the processor time of the thread (for
// work that waits on the disk, whose waits are not what is compared; a reading costs a system
// call, so only for slices far longer than one).
enum class PairClock { Wall, ThreadCpu };

inline std::chrono::nanoseconds PairClockNow(PairClock clock) {
    if (clock == PairClock::Wall) return std::chrono::steady_clock::now().time_since_epoch();
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

// Each iteration runs `measured` and `baseline` `batch` times each, the side that goes first
// taking turns, so neither always finds the caches as the other left them. Give a batch that makes
// a slice some microseconds long: the clock's own cost is then small beside it.
template <class Measured, class Baseline>
void RunPaired(benchmark::State& state, Measured&& measured, Baseline&& baseline, int batch = 1,
               PairClock clock = PairClock::Wall) {
    std::chrono::nanoseconds measuredTime{}, baselineTime{};
    bool measuredFirst = true;
    auto slice = [batch, clock](auto& side) {
        const auto start = PairClockNow(clock);
        for (int i = 0; i < batch; ++i) side();
        return PairClockNow(clock) - start;
    };
    for (auto _ : state) {
        if (measuredFirst) {
            measuredTime += slice(measured);
            baselineTime += slice(baseline);
        } else {
            baselineTime += slice(baseline);
            measuredTime += slice(measured);
        }
        measuredFirst = !measuredFirst;
    }
    state.counters["ratio"] =
        baselineTime.count() > 0
            ? static_cast<double>(measuredTime.count()) / static_cast<double>(baselineTime.count())
            : 0.0;
}

}  // namespace bench
