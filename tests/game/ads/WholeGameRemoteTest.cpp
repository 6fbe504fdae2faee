// The whole game takes its unlock count from the simulated server before the main scene starts.

#include "e2e/GameFixture.h"
#include "engine/platform/SimRemoteConfig.h"
#include "game/ads/ManagerAds.h"
#include "game/core/LevelRepository.h"
#include "game/pages/UIPageHome.h"

namespace {

class WholeGameRemoteTest : public GameTest {};

}  // namespace

TEST_F(WholeGameRemoteTest, TheServersUnlockCountOpensTheFirstLevelsForAWhile) {
    GameRun run(store);
    // The value goes to the server before the first frame is stepped, so the boot can still read
    // it.
    auto server = engine::SimRemoteConfig::Current().server();
    server["numberLevelUnlock"] = "3";
    engine::SimRemoteConfig::Current().SetServer(server);
    ASSERT_TRUE(run.StepUntil([&] { return run.Shown<UIPageHome>(); }));
    EXPECT_EQ(ManagerAds::ins()->numberLevelUnlock, 3) << "read within the boot screen's bar";
    auto& repo = *run.manager()->levelRepository.get();
    ASSERT_GE(repo.NumberOfLevels(), 4);
    // With a count of 3, indices 0 to 2 must be open and index 3 closed, which is why at least
    // four levels are required.
    for (int i = 0; i < 4; ++i) {
        const std::string& id = repo.GetLevelByIndex(i).id;
        EXPECT_EQ(repo.IsUnlockLevelTemporary(id) || repo.IsUnlockedLevelPermanent(id), i < 3)
            << id;
    }
    // The loop accepts either kind of unlock; this pins the second level to the temporary one.
    EXPECT_TRUE(repo.IsUnlockLevelTemporary(repo.GetLevelByIndex(1).id));
}
