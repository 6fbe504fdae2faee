// The data layer's benchmarks, with each target ratio printed at the end. The game's save and the
// parse's share of a load are read from benchmarks that run the two sides in turns (BM_Paired*).
#include "support/RatioReport.h"

int main(int argc, char** argv) {
    return bench::RunWithRatios(
        argc, argv,
        {
            {"BM_SaveCommit/1000", "BM_SqliteBaseline", 1.5},
            {"BM_LoadPrefab/300", "BM_ParseOnly/300", 3.0},
            {"BM_HomeFirstShow/200", "BM_CopyRowTemplate/100", 2.0},
            {"BM_GameSave/1000", "BM_GameSaveRawCommit/1000", 1.5, "BM_PairedGameSave/1000"},
            {"BM_HomeIdleFrame/10000", "BM_HomeIdleFrame/100", 1.1},
            {"BM_LevelParse", "BM_LevelLoad", 0.5, "BM_PairedLevelParse"},
            {"BM_SceneParse", "BM_SceneLoad", 0.6, "BM_PairedSceneParse"},
        },
        {
            {"BM_GameSave", 1000, 2.0},
            {"BM_GameLoad", 1000, 2.0},
            {"BM_HomeFirstShow", 200, 2.0},
        });
}
