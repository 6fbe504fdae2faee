// The game's benchmarks, with each target ratio printed at the end.
#include "support/RatioReport.h"

// Passes the stroke and draw benchmarks, paired with their baselines, to RunWithRatios, whose
// result becomes the exit code.
int main(int argc, char** argv) {
    // Names carry the registered argument, as Arg(256) gives "/256". The 2048 against 256 rows
    // target 1.5 times the time for 64 times the pixels.
    return bench::RunWithRatios(argc, argv,
                                {
                                    {"BM_EraserStroke/2048", "BM_EraserStroke/256", 1.5},
                                    {"BM_EraserStroke/256", "BM_BrushBoxesBaseline/256", 3.0},
                                    {"BM_RubStroke/2048", "BM_RubStroke/256", 1.5},
                                    {"BM_RubStroke/256", "BM_RubBoxesBaseline/256", 3.0},
                                    {"BM_DrawJudgement", "BM_DrawJudgementBaseline", 2.0},
                                });
}
