// The program's benchmarks, with each target ratio printed at the end.
#include "support/RatioReport.h"

int main(int argc, char** argv) {
    return bench::RunWithRatios(
        argc, argv,
        {
            {"BM_HeadlessStartToHome/manual_time", "BM_ProcessStart/manual_time", 250.0},
        });
}
