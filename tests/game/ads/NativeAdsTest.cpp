// The native adverts over the simulated Java bridge and the publisher's simulated library,
// answered by hand: loads and their retries in scaled time, showing, closing, failing, the
// thread of each call, and a library that cannot be made.

#include "AdsFixture.h"
#include "engine/platform/SimAttribution.h"
#include "engine/platform/SimJavaBridge.h"
#include "game/ads/NativeBanner.h"
#include "game/ads/NativeInterstitial.h"

namespace {

using engine::SimAnswer;

class NativeAdsTest : public AdsFixture {
protected:
    static constexpr int kRetryFrames = 100;  // 10 s of scaled time at 0.1 s a frame

    // Makes the component and steps until its first load is waiting, so a test can go straight to
    // AnswerLoad.
    NativeInterstitial* MakeFull() {
        auto* n = engine::GameObject::Create("NativeFull")->AddComponent<NativeInterstitial>();
        n->nativeKeys = "keys";
        Step(3);  // made, set up and asked to load on the interface thread
        return n;
    }
    // Counts journal entries whose name ends in a dot and the method. For "loadNativeFull", 14
    // characters, the last 15 are compared. The dot keeps a longer method with the same ending
    // from counting, and the size test keeps the subtraction from wrapping below zero.
    int Calls(const std::string& method) {
        int count = 0;
        for (const auto& e : core().journal())
            if (e.service == "java" && e.call.size() > method.size() &&
                e.call.compare(e.call.size() - method.size() - 1, std::string::npos,
                               "." + method) == 0)
                ++count;
        return count;
    }
    // Answers the waiting load and lets the answer reach the component.
    void AnswerLoad(const char* call, bool ok) {
        // Fails when no load is waiting, so each use also proves that a request was made. The
        // assertion leaves this helper only, not the test that called it.
        ASSERT_TRUE(core().Answer(call, ok ? SimAnswer::Ok() : SimAnswer::Fail(3, "no fill")))
            << call;
        Step(3);
    }
};

}  // namespace

TEST_F(NativeAdsTest, FullScreenLoadFailuresRetryThreeTimesInScaledTime) {
    auto* n = MakeFull();
    int failures = 0;
    n->OnInterLoadedFailEvent = [&failures] { ++failures; };
    EXPECT_EQ(Calls("loadNativeFull"), 1);
    for (int retry = 1; retry <= 3; ++retry) {
        AnswerLoad("loadNativeFull", false);
        // With the 3 frames of AnswerLoad this makes 93 frames, or 9.3 s, just short of the retry.
        Step(kRetryFrames - 10);
        EXPECT_EQ(Calls("loadNativeFull"), retry) << "a retry waits its 10 s";
        if (retry == 2) {
            engine::Time::SetTimeScale(0);
            // These 300 frames would be 30 s, but at scale zero they add nothing to scaled time,
            // so the wait goes on from 9.3 s afterwards.
            Step(3 * kRetryFrames);
            EXPECT_EQ(Calls("loadNativeFull"), retry) << "no retry while the game is paused";
            engine::Time::SetTimeScale(1);
        }
        // Brings the total to 113 frames, or 11.3 s, past the 10 s but far from a second retry.
        Step(20);
        EXPECT_EQ(Calls("loadNativeFull"), retry + 1);
    }
    // Four loads have been made by now, the first and three retries, and this answers the last of
    // them.
    AnswerLoad("loadNativeFull", false);
    Step(3 * kRetryFrames);
    EXPECT_EQ(Calls("loadNativeFull"), 4) << "the fourth failure only logs";
    EXPECT_EQ(failures, 4) << "each failure raises the notice";
    EXPECT_EQ(n->retryCount, 3);
}

TEST_F(NativeAdsTest, ASuccessResetsTheRetryCount) {
    auto* n = MakeFull();
    AnswerLoad("loadNativeFull", false);
    // Five frames beyond the wait, so the retry is surely out before the next answer is given.
    Step(kRetryFrames + 5);
    AnswerLoad("loadNativeFull", false);
    Step(kRetryFrames + 5);
    EXPECT_EQ(n->retryCount, 2);
    AnswerLoad("loadNativeFull", true);
    EXPECT_EQ(n->retryCount, 0);
    EXPECT_TRUE(n->IsNativeFullLoaded());
}

TEST_F(NativeAdsTest, BannerLoadFailuresRetryThreeTimes) {
    auto* b = engine::GameObject::Create("NativeBannerSlot")->AddComponent<NativeBanner>();
    Step(2);
    // The second to fourth rounds can be answered only if a retry was made; the wait after the
    // fourth would show a fifth load.
    for (int i = 0; i < 4; ++i) {
        AnswerLoad("loadNativeBanner", false);
        Step(kRetryFrames + 5);
    }
    EXPECT_EQ(Calls("loadNativeBanner"), 4);
    EXPECT_EQ(b->retryCount, 3);
    EXPECT_FALSE(b->IsNativeBannerLoaded());
}

TEST_F(NativeAdsTest, ClosingRestoresTimeAndReloadsAFrameLater) {
    auto* n = MakeFull();
    AnswerLoad("loadNativeFull", true);
    // The count starts at -1 so that a close notice that never came cannot pass for one with no
    // loads.
    int closes = 0, loadsAtClose = -1;
    n->OnInterCloseEvent = [&] {
        ++closes;
        loadsAtClose = Calls("loadNativeFull");
    };
    // Time stops in the call itself, while the showing needs frames to reach the interface thread
    // and is answered after them.
    n->ShowNativeFull();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "paused on the main thread at once";
    Step(2);
    ASSERT_TRUE(core().Answer("showNativeFull", SimAnswer::Ok()));
    Step();
    auto& screen = engine::AdScreen::Current();
    ASSERT_NE(screen.top(), nullptr);
    EXPECT_EQ(screen.top()->kind, engine::PanelKind::Native);
    // Cleared just before the close, so the single revenue found later belongs to this showing.
    engine::SimAttribution::Current().ClearRevenues();
    EXPECT_TRUE(screen.CloseByPlayer(screen.top()->id));
    Step(2);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(loadsAtClose, 1) << "no load inside the close";
    EXPECT_EQ(engine::SimAttribution::Current().revenues().size(), 1u) << "the showing paid";
    // The reload goes out after the close notice and needs these frames to reach the interface
    // thread.
    Step(3);
    EXPECT_EQ(Calls("loadNativeFull"), 2);
    EXPECT_FALSE(n->OnInterCloseEvent) << "the close notice is cleared";
}

TEST_F(NativeAdsTest, EachCallRunsOnItsThread) {
    // The calls that follow go through both components once, so that every method in the table
    // below is in the journal.
    auto* n = MakeFull();
    n->IsNativeFullLoaded();
    n->SetControlParram(true, false, true, "top", "big");
    n->ShowNativeFull();
    Step(2);
    auto* b = engine::GameObject::Create("NativeBannerSlot")->AddComponent<NativeBanner>();
    Step();
    b->ShowNativeBanner();
    b->SetTimeReloadBanner("30000");
    b->Hide();
    b->Show();
    b->DestroyNativeBanner();
    // Keyed by the class and method; a method called several times keeps the thread of its last
    // call.
    std::map<std::string, engine::CallThread> threads;
    for (const auto& e : core().journal())
        if (e.service == "java") threads[e.call] = e.thread;
    using T = engine::CallThread;
    const std::string full = NativeInterstitial::kClassName, banner = NativeBanner::kClassName;
    // Setup, load and show of the full-screen advert belong on the interface thread, its query and
    // settings on the main one. The banner's calls are all made on the main thread.
    const std::vector<std::pair<std::string, T>> expected = {
        {full + ".setupNativeKey", T::PhoneUi},      {full + ".loadNativeFull", T::PhoneUi},
        {full + ".showNativeFull", T::PhoneUi},      {full + ".isNativeFullLoaded", T::Main},
        {full + ".setControlParams", T::Main},       {full + ".setCloseButtonSize", T::Main},
        {banner + ".setupNativeKey", T::Main},       {banner + ".loadNativeBanner", T::Main},
        {banner + ".setAutoReload", T::Main},        {banner + ".isNativeBannerLoaded", T::Main},
        {banner + ".setTimeReload", T::Main},        {banner + ".hideNativeBanner", T::Main},
        {banner + ".inactiveNativeBanner", T::Main}, {banner + ".activeNativeBanner", T::Main},
    };
    for (const auto& [call, thread] : expected) {
        // Looked up with count first, because operator[] would insert a missing call with a
        // default thread.
        ASSERT_TRUE(threads.count(call)) << call << " was not made";
        EXPECT_EQ(threads[call], thread) << call;
    }
}

TEST_F(NativeAdsTest, AShowFailureEndsTheShowingOnceAndOnlyOnce) {
    auto* cover = engine::GameObject::Create("cover");
    auto* n = MakeFull();
    // The load is answered before the manager is made, so an advert is ready when Show1Native asks
    // for it.
    AnswerLoad("loadNativeFull", true);
    auto* m = Started([&](ManagerAds& a) {
        a.nativeInterIngame = n;
        a.canvasChe = cover;
    });
    int done = 0;
    m->Show1Native([&done] { ++done; });
    EXPECT_TRUE(cover->activeSelf());
    Step(2);
    // Taken during the showing, so the comparison below measures just the one call that brings the
    // banner back.
    const int bannerShows = core().Count("mediation", "ShowBanner");
    ASSERT_TRUE(core().Answer("showNativeFull", SimAnswer::Fail(1, "no view")));
    Step(3);
    EXPECT_FALSE(cover->activeSelf()) << "cover off";
    EXPECT_EQ(core().Count("mediation", "ShowBanner"), bannerShows + 1) << "banner back";
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(m->isShowingAds);
    EXPECT_FALSE(n->OnInterCloseEvent);
    EXPECT_FALSE(n->OnInterLoadedFailEvent);

    // Another advert's showing goes on through a later failed load of the native advert.
    cover->SetActive(true);
    // Set by hand to stand for a different advert on the screen. The handlers of the ended showing
    // are cleared, so the failure below must not touch this state.
    m->isShowingAds = true;
    n->LoadNativeAd();
    Step(2);
    AnswerLoad("loadNativeFull", false);
    EXPECT_TRUE(cover->activeSelf());
    EXPECT_TRUE(m->isShowingAds);
}

TEST_F(NativeAdsTest, ALibraryThatCannotBeMadeDoesNothing) {
    // Both classes go before the components are made, as the components look them up while
    // starting.
    engine::SimJavaBridge::Current().Remove(NativeInterstitial::kClassName);
    engine::SimJavaBridge::Current().Remove(NativeBanner::kClassName);
    engine::LogCapture log;
    auto* n = MakeFull();
    auto* b = engine::GameObject::Create("NativeBannerSlot")->AddComponent<NativeBanner>();
    Step();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "ClassNotFoundException"), 2);
    EXPECT_FALSE(n->nativeAdUtils);
    EXPECT_FALSE(n->IsNativeFullLoaded());
    EXPECT_FALSE(b->IsNativeBannerLoaded());
    // Without the library these calls must neither throw nor reach the bridge. Time has to keep
    // running too, since no close would ever come to restore it.
    n->ShowNativeFull();
    n->LoadNativeAd();
    n->SetControlParram(true, true, true, "", "");
    b->ShowNativeBanner();
    b->DestroyNativeBanner();
    b->Hide();
    b->Show();
    Step(3);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(Calls("loadNativeFull") + Calls("showNativeFull") + Calls("loadNativeBanner"), 0);

    auto* m = Started([&](ManagerAds& a) { a.nativeInterIngame = n; });
    int done = 0;
    m->Show1Native([&done] { ++done; });
    // Checked without a Step in between, so the callback ran inside Show1Native.
    EXPECT_EQ(done, 1) << "never loaded: the showing ends at once";
}
