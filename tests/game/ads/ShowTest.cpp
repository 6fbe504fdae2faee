/*
 * Drives the manager through interstitial, rewarded and app-open requests and checks what is left
 * behind when each ends. A test marks adverts as ready, makes the request, answers the pending
 * platform call with success or failure, and steps the engine so that the callbacks run. Between
 * the request and the answer the advert counts as being up, which is when the cover, the banner
 * and isShowingAds are looked at. The saved levels, the cool-down, the time scale and the journal
 * carry over inside a test, so loops reset what they depend on or compare with an earlier count.
 */
#include "AdsFixture.h"
#include "engine/platform/SimJavaBridge.h"
#include "engine/platform/SimMobileAds.h"
#include "game/ads/NativeInterstitial.h"

namespace {

class ShowTest : public AdsFixture {
protected:
    // Three permanent levels: the level gate lets interstitials through.
    ManagerAds* Ready() {
        SaveLevels(3);
        return Started();
    }
    bool BannerUp() { return mediation().bannerVisible("banner"); }
    // The publisher's native library as far as the manager reaches it.
    NativeInterstitial* AddNative(ManagerAds& m, bool* loaded) {
        engine::SimJavaClassDef def;
        def.construct = [loaded](const engine::JavaArgs&) {
            auto o = std::make_shared<engine::SimJavaObject>(NativeInterstitial::kClassName);
            for (const char* name : {"setupNativeKey", "loadNativeFull", "showNativeFull"})
                o->methods[name] = [](const engine::JavaArgs&) { return engine::JavaValue(); };
            o->methods["isNativeFullLoaded"] = [loaded](const engine::JavaArgs&) {
                return engine::JavaValue(*loaded);
            };
            return o;
        };
        // The class is defined before the component is added, because the component makes its Java
        // object from this definition during the step below.
        engine::SimJavaBridge::Current().Define(NativeInterstitial::kClassName, std::move(def));
        auto* native = engine::GameObject::Create("NativeFull")->AddComponent<NativeInterstitial>();
        m.nativeInterIngame = native;
        auto* cover = engine::GameObject::Create("cover");
        // The cover starts switched off, so finding it active later shows that the manager turned
        // it on.
        cover->SetActive(false);
        m.canvasChe = cover;
        Step();
        return native;
    }
    // Counts over the whole journal, so a test inside a loop takes the difference from a count
    // made before its request.
    int NativeShown() {
        return core().Count("java",
                            std::string(NativeInterstitial::kClassName) + ".showNativeFull");
    }
};

}  // namespace

// No interstitial is marked as ready, so what is watched is the cool-down flag: it turns true once
// a request has passed the gates. The marketing case uses three levels, which leaves isMkt as the
// only thing that can stop it.
TEST_F(ShowTest, TheGatesOfAnInterstitialRequest) {
    struct Case {
        const char* name;
        bool isMkt;
        const char* levels;  // the saved text, or nullptr for none
        bool asked;
    };
    LevelRepository two, three;
    two.unlockedLevelIdsPermanent = {"a", "b"};
    three.unlockedLevelIdsPermanent = {"a", "b", "c"};
    // The cases hold pointers into these strings, so both must live as long as the table.
    const std::string twoText = engine::ToJson(two), threeText = engine::ToJson(three);
    const Case cases[] = {
        {"marketing", true, threeText.c_str(), false},
        {"no saved levels", false, nullptr, false},
        {"two levels", false, twoText.c_str(), false},
        {"three levels", false, threeText.c_str(), true},
        {"unreadable", false, "{not json", false},
    };
    ManagerAds* m = Started();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m->isMkt = c.isMkt;
        // Without this reset the flag set by the "three levels" case would still be true in the
        // "unreadable" case after it.
        m->isCooldownInterstitial = false;
        auto& store = engine::PreferenceStore::Current();
        if (c.levels)
            store.SetString("LevelRepo", c.levels);
        else
            store.DeleteKey("LevelRepo");
        engine::LogCapture log;
        m->ShowInterstitial();
        EXPECT_EQ(m->isCooldownInterstitial, c.asked);
        if (std::string(c.name) == "unreadable") {
            EXPECT_EQ(log.Count(engine::LogLevel::Warning, "saved levels cannot be read"), 1);
        }
    }
}

TEST_F(ShowTest, TheCoolDownIgnoresRequestsAndStandsStillWhilePaused) {
    ManagerAds* m = Ready();
    m->timeShowAds = 1;
    mediation().SetReady(F::Interstitial, "n-inter", true);
    m->ShowInterstitial();
    EXPECT_EQ(core().Pending("ShowInterstitial").size(), 1u);
    core().Answer("ShowInterstitial", engine::SimAnswer::Ok());
    Step(3);
    // A second advert is made ready so that only the cool-down can explain why the next request is
    // ignored.
    mediation().SetReady(F::Interstitial, "n-inter", true);
    m->ShowInterstitial();
    EXPECT_EQ(core().Count("mediation", "ShowInterstitial"), 1) << "inside the cool-down";
    engine::Time::SetTimeScale(0);
    // Fifty steps with the time scale at 0 leave the cool-down running, while ten at normal speed
    // end it: it counts scaled game time, not frames.
    Step(50);
    EXPECT_TRUE(m->isCooldownInterstitial);
    engine::Time::SetTimeScale(1);
    Step(10);
    EXPECT_FALSE(m->isCooldownInterstitial);
    m->ShowInterstitial();
    EXPECT_EQ(core().Count("mediation", "ShowInterstitial"), 2);
}

// With the chain on, a loaded native advert follows the interstitial or, if none is ready, takes
// its place. All six ways must end alike: cover off, banner up, no advert showing, time running.
TEST_F(ShowTest, TheSixWaysAnInterstitialRequestEnds) {
    struct Case {
        bool chain, interReady, nativeLoaded;
        int nativeShows;
    };
    const Case cases[] = {{false, true, false, 0}, {false, false, false, 0},
                          {true, true, true, 1},   {true, true, false, 0},
                          {true, false, true, 1},  {true, false, false, 0}};
    ManagerAds* m = Ready();
    bool loaded = false;
    NativeInterstitial* native = AddNative(*m, &loaded);
    int shownNotices = 0;
    m->OnShownInterstitial.Add([&] { ++shownNotices; });
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "chain " << c.chain << ", inter " << c.interReady
                                          << ", native " << c.nativeLoaded);
        m->isCooldownInterstitial = false;
        // Zero lets the native chain start at once; three holds it back for this request.
        m->indexShowNative = c.chain ? 0 : 3;
        m->indexTypeShow = 1;
        loaded = c.nativeLoaded;
        mediation().SetReady(F::Interstitial, "n-inter", c.interReady);
        // The banner is hidden first, so finding it up at the end shows that the manager brought
        // it back, even when nothing was shown.
        m->HideBanner();
        int before = NativeShown();
        shownNotices = 0;
        m->ShowInterstitial();
        // These checks run before the answer, while the interstitial is still up. The cover is on
        // only with the chain, whether or not a native advert is loaded to follow.
        if (c.interReady) {
            EXPECT_TRUE(m->isShowingAds);
            EXPECT_EQ(m->canvasChe->activeSelf(), c.chain)
                << "the cover is on under the interstitial";
            EXPECT_FALSE(BannerUp());
            ASSERT_TRUE(core().Answer("ShowInterstitial", engine::SimAnswer::Ok()));
        }
        Step(4);
        EXPECT_EQ(NativeShown() - before, c.nativeShows);
        EXPECT_EQ(shownNotices, c.interReady ? 1 : 0) << "the shown notice, once it hid";
        if (c.nativeShows) {
            EXPECT_EQ(engine::Time::timeScale(), 0) << "the native advert pauses the game";
            EXPECT_TRUE(m->canvasChe->activeSelf());
            native->onAdClosed();
            Step();
        }
        EXPECT_FALSE(m->canvasChe->activeSelf());
        EXPECT_TRUE(BannerUp());
        EXPECT_FALSE(m->isShowingAds);
        EXPECT_EQ(engine::Time::timeScale(), 1);
    }
}

// Each interstitial shown takes one from indexShowNative, and the native advert follows when the
// value was 0 or below at the request. From 3 the five requests see 3, 2, 1, 0 and -1, so the last
// two bring a native advert and the count ends at -2.
TEST_F(ShowTest, TheNativeChainWaitsForThreeShownInterstitials) {
    ManagerAds* m = Ready();
    m->indexTypeShow = 1;
    bool loaded = true;
    AddNative(*m, &loaded);
    std::vector<int> natives;
    for (int i = 0; i < 5; ++i) {
        m->isCooldownInterstitial = false;
        mediation().SetReady(F::Interstitial, "n-inter", true);
        int before = NativeShown();
        m->ShowInterstitial();
        core().Answer("ShowInterstitial", engine::SimAnswer::Ok());
        Step(4);
        natives.push_back(NativeShown() - before);
        // Closing the native advert sets time running again; otherwise the steps of the next round
        // would pass with the game paused.
        if (natives.back()) m->nativeInterIngame->onAdClosed();
        Step();
    }
    EXPECT_EQ(natives, (std::vector<int>{0, 0, 0, 1, 1}));
    EXPECT_EQ(m->indexShowNative, -2);
}

// The failure arrives after the cover is on and the continuation is stored, so both have to be
// undone. A continuation left in OnInterstitialClosed would still be there for a later showing.
TEST_F(ShowTest, ADisplayFailureEndsTheShowingAndDropsItsContinuation) {
    ManagerAds* m = Ready();
    bool loaded = false;
    AddNative(*m, &loaded);
    m->indexShowNative = 0;
    m->indexTypeShow = 1;
    mediation().SetReady(F::Interstitial, "n-inter", true);
    m->HideBanner();
    m->ShowInterstitial();
    EXPECT_TRUE(m->canvasChe->activeSelf());
    core().Answer("ShowInterstitial", engine::SimAnswer::Fail(-23, "display failed"));
    Step();
    EXPECT_FALSE(m->canvasChe->activeSelf()) << "the cover does not stay on for good";
    EXPECT_TRUE(BannerUp());
    EXPECT_FALSE(m->isShowingAds);
    EXPECT_FALSE(m->OnInterstitialClosed);
}

// A reward counts once, whether it comes before or after the advert is hidden, and an advert
// hidden without one never calls the callback. The shown notice and SHOW_REWARDED come for each
// advert displayed, so both reach 3, rewarded or not.
TEST_F(ShowTest, RewardedCallbacks) {
    struct Case {
        const char* name;
        const char* stages;
        int rewards;
    };
    const Case cases[] = {{"reward then hidden", "displayed reward hidden", 1},
                          {"hidden then reward", "displayed hidden reward", 1},
                          {"hidden alone", "displayed hidden", 0}};
    ManagerAds* m = Started();
    int failed = 0, shown = 0;
    m->OnShowRewardedFailed.Add([&] { ++failed; });
    m->OnShownRewarded.Add([&] { ++shown; });
    int calls = 0;
    // This callback must not run at all, not even during the later showings, so its count is
    // checked only at the end of the test.
    m->ShowRewarded([&](bool) { ++calls; });
    EXPECT_EQ(failed, 1) << "no unit ready: the failure, raised in the call";
    EXPECT_EQ(engine::Analytics::Current().Count("SHOW_REWARDED"), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mediation().SetReady(F::Rewarded, "n-reward", true);
        int rewards = 0;
        // The sum tells the outcomes apart: 1 is a single reward, 100 a callback with false, and
        // 1000 or more means that the second request was taken although one was up.
        m->ShowRewarded([&](bool ok) { rewards += ok ? 1 : 100; });
        m->ShowRewarded([&](bool) { rewards += 1000; });  // ignored while one is up
        core().Answer("ShowRewarded", engine::SimAnswer::Ok(c.stages));
        Step(4);
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_FALSE(m->isShowingAds);
    }
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(engine::Analytics::Current().Count("SHOW_REWARDED"), 3);
}

// Follows one manager through the first start, an expired advert, a missing one and the return to
// the foreground. The order matters: the first request only stores isFirstOpen, and the later ones
// rely on that value being there.
TEST_F(ShowTest, AppOpenAdverts) {
    ManagerAds* m = Started();
    auto& mobile = engine::SimMobileAds::Current();
    core().Answer("Initialize", engine::SimAnswer::Ok());
    Step();
    Fill("LoadAppOpenAd", "app-open");
    ASSERT_TRUE(m->appOpenAd);
    auto shows = [&] { return core().Count("mobile-ads", "AppOpenAd.Show"); };

    m->ShowAppOpenAd();
    EXPECT_EQ(shows(), 0) << "the first start only records itself";
    EXPECT_EQ(engine::PreferenceStore::Current().GetInt("isFirstOpen"), 1);

    // The manager holds the platform's interface, while Expire() belongs to the simulated advert,
    // hence the cast.
    static_cast<engine::SimAppOpenAd&>(*m->appOpenAd).Expire();
    engine::LogCapture log;
    m->ShowAppOpenAd();
    EXPECT_EQ(shows(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "App open ad is not ready yet."), 1);
    EXPECT_FALSE(m->appOpenAd) << "the expired advert is let go and a new one asked for";
    m->ShowAppOpenAd();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "App open ad is not ready yet."), 2)
        << "not ready";
    Fill("LoadAppOpenAd", "app-open");

    // Back in the foreground: not while another advert is up, nor in the boot scene.
    m->isShowingAds = true;
    mobile.NotifyAppState(engine::AppState::Foreground);
    Step();
    EXPECT_EQ(shows(), 0);
    m->isShowingAds = false;
    // The active scene is remembered and put back, since the last foreground notice must come
    // outside LoadingScene. The same filled advert waits through both refusals, so the flag and
    // the scene alone held it back, and the final count is 1.
    engine::Scene& previous = engine.activeScene();
    engine.SetActiveScene(engine.CreateScene("LoadingScene"));
    mobile.NotifyAppState(engine::AppState::Foreground);
    Step();
    EXPECT_EQ(shows(), 0);
    engine.SetActiveScene(previous);
    mobile.NotifyAppState(engine::AppState::Foreground);
    Step();
    EXPECT_EQ(shows(), 1);
}
