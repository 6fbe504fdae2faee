#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/PreferenceStore.h"
#include "engine/platform/AdService.h"
#include "engine/platform/Analytics.h"
#include "game/ads/LogLevelFirebase.h"
#include "game/ads/ManagerAds.h"

namespace {

class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PreferenceStore::SetCurrent(engine::PreferenceStore::InMemory());
    }
    void TearDown() override {
        engine::PreferenceStore::SetCurrent(engine::PreferenceStore::InMemory());
    }
    std::vector<std::string> Events() { return engine::Analytics::Current().Names(); }
    engine::Engine engine;
};

}  // namespace

TEST_F(AdsTest, LevelStartIsReportedOnceEverAndTheRestEveryTime) {
    {
        LogLevelFirebase log;
        log.LogLevelStart(1);
        log.LogLevelPlay(1);
        log.LogLevelStart(1);
        log.LogLevelPlay(1);
        log.LogLevelStart(2);
        log.LogLevelLose(2);
        log.LogLevelLose(2);
        log.LogLevelWin(1000);
        log.LogLevelTimeUp(7);
    }
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"START_LEVEL_001", "PLAY_LEVEL_001", "PLAY_LEVEL_001",
                                        "START_LEVEL_002", "LOSE_LEVEL_002", "LOSE_LEVEL_002",
                                        "WIN_LEVEL_1000", "HET_GIO_LEVEL_007"}));
    EXPECT_EQ(engine::PreferenceStore::Current().GetString("LogLevelStart"),
              R"({"1":"START_LEVEL_001","2":"START_LEVEL_002"})");
    engine::Analytics::Current().ClearJournal();
    LogLevelFirebase restarted;
    restarted.LogLevelStart(2);
    restarted.LogLevelStart(3);
    EXPECT_EQ(Events(), (std::vector<std::string>{"START_LEVEL_003"}));
}

TEST_F(AdsTest, UnreadableStartRecordIsKeptAsideAndStartedAfresh) {
    engine::PreferenceStore::Current().SetString("LogLevelStart", "[oops");
    engine::LogCapture capture;
    LogLevelFirebase log;
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "LogLevelStart"), 1);
    EXPECT_EQ(engine::PreferenceStore::Current().GetString("LogLevelStart.corrupt"), "[oops");
    log.LogLevelStart(1);
    EXPECT_EQ(Events(), (std::vector<std::string>{"START_LEVEL_001"}));
}

TEST_F(AdsTest, OneManagerSurvivesAndASecondDestroysItself) {
    auto* first = engine::GameObject::Create("ads")->AddComponent<ManagerAds>();
    engine::Ref<ManagerAds> second(
        engine::GameObject::Create("ads copy")->AddComponent<ManagerAds>());
    engine.Step(0.1f);
    EXPECT_EQ(ManagerAds::ins(), first);
    EXPECT_FALSE(second) << "the copy destroyed itself";
    EXPECT_EQ(first->gameObject()->scene(), &engine.dontDestroyScene());
}

TEST_F(AdsTest, RewardedNotReadyRaisesTheFailureAndNeverCallsBack) {
    auto& ads = engine::AdService::Current();
    ads.SetAutomatic(false);
    auto* manager = engine::GameObject::Create("ads")->AddComponent<ManagerAds>();
    engine.Step(0.1f);
    int failed = 0, called = 0;
    manager->OnShowRewardedFailed.Add([&] { ++failed; });
    manager->ShowRewarded([&](bool) { ++called; });
    EXPECT_EQ(failed, 1) << "raised inside the call";
    engine.StepFrames(3, 0.1f);
    EXPECT_EQ(called, 0);

    ads.FillPending(engine::AdFormat::Rewarded, true);
    engine.Step(0.1f);
    ASSERT_TRUE(manager->IsRewardedReady());
    bool earned = false;
    manager->ShowRewarded([&](bool ok) {
        earned = ok;
        ++called;
    });
    EXPECT_FALSE(earned) << "the service answers on a later frame";
    engine.Step(0.1f);
    EXPECT_TRUE(earned);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(engine::Analytics::Current().Count("SHOW_REWARDED"), 1);
}

TEST_F(AdsTest, AppOpenFirstCallOnlyRecordsTheFirstOpening) {
    auto* manager = engine::GameObject::Create("ads")->AddComponent<ManagerAds>();
    engine.Step(0.1f);
    auto& ads = engine::AdService::Current();
    manager->ShowAppOpenAd();
    EXPECT_EQ(engine::PreferenceStore::Current().GetInt("isFirstOpen"), 1);
    EXPECT_EQ(ads.Count("show app-open:" + manager->appOpenAdUnitId), 0);
    engine.Step(0.1f);
    manager->ShowAppOpenAd();
    EXPECT_EQ(ads.Count("show app-open:" + manager->appOpenAdUnitId), 1);
    manager->HideBannerMrec();
    EXPECT_EQ(ads.Count("hide medium-rectangle"), 0) << "no medium rectangle was made yet";
    manager->ShowBannerMrec();
    manager->HideBannerMrec();
    EXPECT_FALSE(ads.IsBannerVisible(engine::AdFormat::MediumRectangle));
}
