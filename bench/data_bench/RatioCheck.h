#pragma once
// Speed targets of this program as ratios of two benchmarks measured in the same run. Main
// prints each ratio after the runs and fails when one is above its limit.
//
//     static const bool registered = RegisterRatio("BM_Thing/100", "BM_Baseline/100", 2.0);

#include <string>
#include <vector>

struct RatioLimit {
    std::string measured;
    std::string baseline;
    double limit;
};

inline std::vector<RatioLimit>& RatioLimits() {
    static std::vector<RatioLimit> limits;
    return limits;
}

inline bool RegisterRatio(std::string measured, std::string baseline, double limit) {
    RatioLimits().push_back({std::move(measured), std::move(baseline), limit});
    return true;
}
