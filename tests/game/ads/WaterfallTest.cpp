/*
 * Drives ManagerAds against a simulated ad service in which each ad unit stands for a high, medium
 * or normal floor. A test starts the manager, answers its pending loads by unit id as filled or
 * failed, and lets frames run so that the answers and retry waits take effect. It then reads the
 * recorded load calls, the current floor and the retry flags. Ready state can also be set
 * directly, without a load, to test what the manager does when it looks again.
 */
#include "AdsFixture.h"

namespace {
class WaterfallTest : public AdsFixture {};
}  // namespace

TEST_F(WaterfallTest, AColdStartAsksOnlyTheHighUnit) {
    ManagerAds* m = Started();
    EXPECT_EQ(core().Pending("LoadInterstitial").size(), 1u);
    EXPECT_EQ(Loads("LoadInterstitial", "hi-inter"), 1);
    // The normal unit already carries the parameter here, although its first load is asked only
    // after high has loaded.
    EXPECT_EQ(mediation().ExtraParameter(F::Interstitial, "n-inter", "disable_auto_retries"),
              "true");
    Fill("LoadInterstitial", "hi-inter");
    EXPECT_EQ(Loads("LoadInterstitial", "md-inter"), 1)
        << "the floors below come once high has loaded";
    EXPECT_EQ(Loads("LoadInterstitial", "n-inter"), 1);
    Fill("LoadInterstitial", "md-inter");
    EXPECT_EQ(Loads("LoadInterstitial", "n-inter"), 1) << "outstanding: not asked twice";
    Fill("LoadInterstitial", "n-inter");
    EXPECT_EQ(m->GetCurrentInterstitialAdUnitId(), "hi-inter") << "the highest ready floor wins";
    EXPECT_EQ(m->currentLoadedInterAdFloor, AdFloor::HIGH);
}

// Medium takes the place of high as the single load asked at the start, and the parameter that
// switches automatic retries off stays unset.
TEST_F(WaterfallTest, WithoutAHighIdLoadingStartsAtMediumAndRetriesStayOn) {
    Started([](ManagerAds& m) { m.highFloorInterstitialUnitAdId = ""; });
    EXPECT_EQ(Loads("LoadInterstitial", "md-inter"), 1);
    EXPECT_EQ(core().Pending("LoadInterstitial").size(), 1u);
    for (const char* unit : {"", "md-inter", "n-inter"})
        EXPECT_EQ(mediation().ExtraParameter(F::Interstitial, unit, "disable_auto_retries"),
                  std::nullopt);
}

TEST_F(WaterfallTest, AFailingHighFloorRetriesInRealTimeWhileTheLowerFloorsFillOnce) {
    ManagerAds* m = Started();
    engine::Time::SetTimeScale(0);  // a paused game does not hold the retries back
    Fill("LoadInterstitial", "hi-inter", false);
    Fill("LoadInterstitial", "md-inter");
    Fill("LoadInterstitial", "n-inter");
    std::vector<float> retries;
    float start = engine::Time::unscaledTime();
    for (int i = 0; i < 200 && retries.size() < 3; ++i) {
        // A pending load here means that a retry has just been asked. It is failed again to set
        // off the next, longer wait, and the bound of 200 rounds ends the loop if retries stop
        // coming.
        if (!core().Pending("LoadInterstitial").empty()) {
            retries.push_back(engine::Time::unscaledTime() - start);
            Fill("LoadInterstitial", "hi-inter", false);
            // Restarting the clock after each failure makes every entry a single wait, not a
            // running total.
            start = engine::Time::unscaledTime();
        } else {
            Step();
        }
    }
    ASSERT_EQ(retries.size(), 3u);
    // Each retry waits 2, 4, 8 s from its failure notice, which came a frame after the answer.
    EXPECT_NEAR(retries[0], 2.0f, 0.25f);
    EXPECT_NEAR(retries[1], 4.0f, 0.25f);
    EXPECT_NEAR(retries[2], 8.0f, 0.25f);
    EXPECT_EQ(m->retryAttemptInterstitialHigh, 4) << "the first failure and the three retries";
    EXPECT_EQ(Loads("LoadInterstitial", "md-inter"), 1);
    EXPECT_EQ(Loads("LoadInterstitial", "n-inter"), 1);
    EXPECT_EQ(m->GetCurrentInterstitialAdUnitId(), "md-inter");
}

TEST_F(WaterfallTest, AUnitReadyDuringItsRetryWaitIsNotAskedAgain) {
    ManagerAds* m = Started();
    Fill("LoadRewarded", "hi-reward", false);
    EXPECT_TRUE(m->isRetryingRewardHigh);
    // The unit becomes ready without a new load, so the end of the wait must clear the flag and
    // leave the load count at the first request.
    mediation().SetReady(F::Rewarded, "hi-reward", true);
    Step(30);
    EXPECT_FALSE(m->isRetryingRewardHigh);
    EXPECT_EQ(Loads("LoadRewarded", "hi-reward"), 1);
}

TEST_F(WaterfallTest, OnlyTheNormalUnitReadyAsksNothingMore) {
    ManagerAds* m = Started();
    core().AnswerAll("LoadInterstitial", engine::SimAnswer::Fail(1, "x"));
    Step();
    // Drops the calls made so far, so the check below sees just those of
    // EnsureInterstitialWaterfall.
    core().ClearJournal();
    mediation().SetReady(F::Interstitial, "n-inter", true);
    m->EnsureInterstitialWaterfall();
    EXPECT_TRUE(core().Calls("mediation").empty());
    EXPECT_EQ(m->currentLoadedInterAdFloor, AdFloor::NORMAL);
}

TEST_F(WaterfallTest, ANoticeOfAnUnknownUnitOnlyWarnsAndUpdatesTheFloor) {
    ManagerAds* m = Started();
    // Gives the floor update something to find: a ready medium unit must be picked up even though
    // the notice names another unit.
    mediation().SetReady(F::Interstitial, "md-inter", true);
    engine::LogCapture log;
    core().ClearJournal();
    m->OnInterstitialLoadFailedEvent("stranger", {1, "gone"});
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "[ADS][INTER] LOAD FAILED | stranger | gone"),
              1);
    EXPECT_EQ(m->currentLoadedInterAdFloor, AdFloor::MEDIUM);
    EXPECT_TRUE(core().Calls("mediation").empty());
    EXPECT_FALSE(m->isRetryingInterstitialHigh || m->isRetryingInterstitialMedium ||
                 m->isRetryingInterstitialNormal);
}
