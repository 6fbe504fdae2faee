// The engine's benchmarks, with each target ratio printed at the end. The ratios of the walks
// over many items, and of the events, are read from benchmarks that run both sides in turns
// (BM_Paired*): apart, each side meets other moments of the shared machine.
#include "support/RatioReport.h"

int main(int argc, char** argv) {
    return bench::RunWithRatios(
        argc, argv,
        {
            {"BM_UpdateComponents/10000", "BM_BaselineVirtualCalls/10000", 1.2,
             "BM_PairedUpdate/10000"},
            {"BM_UpdateComponents/100000", "BM_BaselineVirtualCalls/100000", 1.2,
             "BM_PairedUpdate/100000"},
            {"BM_IdleObjects/100000", "BM_IdleObjects/100", 1.1},
            {"BM_PollWaits/10000", "BM_BaselinePredicates/10000", 1.2, "BM_PairedPolls/10000"},
            {"BM_PollWaits/100000", "BM_BaselinePredicates/100000", 1.2, "BM_PairedPolls/100000"},
            {"BM_CompletedAwait", "BM_BaselineCall", 1.5},
            {"BM_Tweens/10000", "BM_HandTweenLoop/10000", 2.0, "BM_PairedTweens/10000"},
            {"BM_Tweens/10000", "BM_TweenyBaseline/10000", 1.5},
            {"BM_Tweens/100000", "BM_HandTweenLoop/100000", 2.0, "BM_PairedTweens/100000"},
            {"BM_RayPick/1000", "BM_BoundsScan/1000", 1.5},
            {"BM_BusBroadcast/100", "BM_BaselineHandlers/100", 3.0, "BM_PairedBroadcast/100"},
            {"BM_FingerInvoke/100", "BM_BaselineHandlers/100", 2.0, "BM_PairedFingerInvoke/100"},
        },
        {
            // At 100k what each item touches of its own (a component, a wait, a transform) no
            // longer fits the caches and the baseline touching the same bends as much: there
            // these are bounded by the ratios to their baselines above instead.
            {"BM_UpdateComponents", 1000, 2.0, 10000},
            {"BM_PollWaits", 1000, 2.0, 10000},
            {"BM_Tweens", 1000, 2.0, 10000},
            {"BM_RayPick", 1000, 2.0},
            {"BM_InstantiateDestroy", 1000, 2.0},
        });
}
