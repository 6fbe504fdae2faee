/*
 * Plays a boot scene frame by frame to check how LoadingScreen joins a bar lasting 8 s of game
 * time, a background load of the main scene and an app-open advert request shortly before the bar
 * is full. The main scene may come up only when the bar is full and the load is done, whichever is
 * later. A missing manager, bar or text is logged and does not hold the game back, while a main
 * scene that cannot load fails it. Boot must run before Step, since it registers both scenes and
 * fills the pointers the tests read.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/assets/AssetError.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/PreferenceStore.h"
#include "engine/platform/AdScreen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/ManagerAds.h"
#include "game/boot/LoadingScreen.h"

namespace {

// A boot scene with the advertising manager and the bar, and a main scene holding one marker
// object that loads in the background for `mainLoadSeconds`. Frames of 0.1 s.
class LoadingScreenTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.1f;

    void Boot(float mainLoadSeconds, float startFill = 0, bool withAds = true, bool withBar = true,
              bool withText = true) {
        auto& scenes = engine::SceneManager::Current();
        scenes.RegisterScene(
            "MainScene", [] { engine::GameObject::Create("Game"); }, mainLoadSeconds);
        // The builder takes the options by value and stores the objects it makes in the fixture,
        // so tests can reach them once the scene is loaded.
        scenes.RegisterScene("LoadingScene", [this, startFill, withAds, withBar, withText] {
            if (withAds) ads = engine::GameObject::Create("Ads")->AddComponent<ManagerAds>();
            engine::GameObject* screen = engine::GameObject::Create("Loading");
            bar = engine::GameObject::Create("Bar", screen->transform())
                      ->AddComponent<engine::Image>();
            bar->type = engine::Image::Type::Filled;
            bar->SetFillAmount(startFill);
            text = engine::GameObject::Create("Text", screen->transform())
                       ->AddComponent<engine::Text>();
            text->text = "set in the scene";
            loading = screen->AddComponent<LoadingScreen>();
            // The bar and text objects exist in every case; leaving the field unset is what
            // simulates a scene with a missing link.
            if (withBar) loading->fillImage = bar;
            if (withText) loading->loadingText = text;
        });
        scenes.LoadScene("LoadingScene");
    }

    void Step(int frames = 1) { engine.StepFrames(frames, kFrame); }
    bool MainSceneIsUp() const { return engine::GameObject::Find("Game") != nullptr; }
    // The request is recognised by the stored isFirstOpen value, which reads 1 once it has been
    // made. An absent key counts as not asked.
    bool AppOpenAsked() const {
        return engine::PreferenceStore::Current().GetInt("isFirstOpen", 0) == 1;
    }
    float Now() const { return engine::Time::time(); }

    engine::Engine engine;
    engine::Ref<ManagerAds> ads;
    // These raw pointers lead into the boot scene, so they must not be used once the main scene
    // has replaced it.
    engine::Image* bar = nullptr;
    engine::Text* text = nullptr;
    LoadingScreen* loading = nullptr;
};

}  // namespace

TEST_F(LoadingScreenTest, FastLoadWaitsForTheFullBarAndTheAdvertComesJustBefore) {
    Boot(0.5f);
    ads->ShowBannerMrec();
    EXPECT_EQ(text->text, "set in the scene");
    Step();
    EXPECT_EQ(loading->asyncOperation->sceneName(), "MainScene");
    // Holds back a load that finishes early; the loop below checks that this turns true when the
    // bar is full.
    EXPECT_FALSE(loading->asyncOperation->allowSceneActivation);
    EXPECT_NE(text->text, "set in the scene") << "changed at the first update of the bar";
    // One 0.1 s frame of 8 s gives t = 0.0125, and 1 - 0.9875^3 is about 0.037, shown as 4%.
    EXPECT_EQ(text->text, "Loading... 4%");

    float askedAt = -1;
    float fullAt = -1;
    while (!MainSceneIsUp() && Now() < 20) {
        Step();
        if (askedAt < 0 && AppOpenAsked()) {
            askedAt = Now();
            EXPECT_LT(bar->GetFillAmount(), 1.0f);
            for (const auto& box : engine::AdScreen::Current().boxes()) EXPECT_FALSE(box.visible);
        }
        // The main scene check comes first because the bar is gone once that scene is up.
        if (fullAt < 0 && !MainSceneIsUp() && bar->GetFillAmount() == 1.0f) {
            fullAt = Now();
            EXPECT_EQ(text->text, "Loading... 100%");
            EXPECT_TRUE(loading->asyncOperation->allowSceneActivation);
        }
    }
    // Frames of 0.1 s from time 0.1: the request 7.8 s after the first frame, the full bar 8 s
    // from the start of its first update, and the main scene at the frame after.
    EXPECT_NEAR(askedAt, 7.9f, 0.01f);
    EXPECT_NEAR(fullAt, 8.0f, 0.01f);
    EXPECT_NEAR(Now(), 8.1f, 0.01f);
    EXPECT_TRUE(MainSceneIsUp());
    EXPECT_EQ(engine::GameObject::Find("Loading"), nullptr) << "the boot scene is gone";
    EXPECT_EQ(ManagerAds::ins(), ads) << "the advertising manager stays";
}

TEST_F(LoadingScreenTest, SlowLoadKeepsTheFullBarUntilTheLoadIsDone) {
    Boot(12.0f);
    engine::Ref<engine::Text> shown = text;
    while (!MainSceneIsUp() && Now() < 20) {
        Step();
        // The window lies between the full bar at 8 s and the end of the load at 12 s, with a
        // margin at both ends.
        if (Now() > 8.2f && Now() < 11.9f) {
            ASSERT_FALSE(MainSceneIsUp()) << Now();
            EXPECT_EQ(shown->text, "Loading... 100%");
        }
    }
    EXPECT_TRUE(MainSceneIsUp());
    EXPECT_GE(Now(), 12.0f);
    EXPECT_TRUE(AppOpenAsked());
}

TEST_F(LoadingScreenTest, BarStartsWhereTheSceneLeftItAndStillTakesTheFullTime) {
    Boot(0, 0.5f);
    Step();
    // Out-cubic from 0.5 after one 0.1 s frame of 8 s.
    float t = 0.1f / 8.0f;
    float eased = 1 - (1 - t) * (1 - t) * (1 - t);
    EXPECT_NEAR(bar->GetFillAmount(), 0.5f + 0.5f * eased, 1e-4f);
    EXPECT_EQ(text->text, "Loading... 52%");
    // This makes 79 frames, one short of the full bar. The two after it reach frame 81, where the
    // main scene comes up as it does for a bar starting at zero.
    Step(78);
    EXPECT_FALSE(MainSceneIsUp());
    EXPECT_LT(bar->GetFillAmount(), 1.0f);
    Step(2);
    EXPECT_TRUE(MainSceneIsUp());
}

TEST_F(LoadingScreenTest, TimeScaleZeroHoldsTheBarAndTheAdvert) {
    Boot(0);
    Step();
    engine::Time::SetTimeScale(0);
    // These 200 frames would be 20 s of real time, well past the bar's 8 s, so a bar or request
    // running on unscaled time would show here.
    Step(200);
    EXPECT_FALSE(MainSceneIsUp());
    EXPECT_FALSE(AppOpenAsked());
    EXPECT_EQ(text->text, "Loading... 4%");
}

TEST_F(LoadingScreenTest, MissingAdvertisingManagerIsLoggedAndTheGameStillStarts) {
    Boot(0, 0, false);
    engine::LogCapture log;
    // Runs through the moment of the request up to the full bar, so the missing manager must be
    // logged once and not at each frame.
    Step(80);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "ManagerAds"), 1);
    Step();
    EXPECT_TRUE(MainSceneIsUp());
}

TEST_F(LoadingScreenTest, AMainSceneThatCannotLoadStopsTheBarAndFailsTheGame) {
    // The recorded failure belongs to the application and not to this fixture, so it is cleared
    // before the test and again at its end.
    engine::Application::ResetForTests();
    Boot(0);
    // Replaces the main scene that Boot registered. It has to come before the first frame, when
    // the background load begins.
    engine::SceneManager::Current().RegisterScene(
        "MainScene", engine::SceneManager::SceneSource{[]() -> std::function<void()> {
            throw engine::AssetError("assets/scenes/MainScene.json: objects[3]: cut short");
        }});
    engine::LogCapture log;
    // At 12 s this runs past the bar's full time, so the failure text below would be overwritten
    // if the bar were still moving.
    EXPECT_NO_THROW(Step(120));
    EXPECT_FALSE(MainSceneIsUp());
    // A failed load also counts as done, so isDone alone does not mean that the scene is there.
    EXPECT_TRUE(loading->asyncOperation->isDone());
    EXPECT_EQ(text->text, "The game cannot start.");
    EXPECT_NE(engine::Application::failure().find("assets/scenes/MainScene.json: objects[3]"),
              std::string::npos)
        << engine::Application::failure();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "MainScene.json"), 1);
    engine::Application::ResetForTests();
}

namespace {

// One combination of unset fields, with the field name expected in the error log and the name used
// for the test case.
struct Unset {
    bool withBar, withText;
    const char* logged;
    const char* name;
};

void PrintTo(const Unset& c, std::ostream* out) {
    *out << c.name;
}

class LoadingScreenUnsetTest : public LoadingScreenTest,
                               public ::testing::WithParamInterface<Unset> {};

}  // namespace

TEST_P(LoadingScreenUnsetTest, IsLoggedAndTheMainSceneStillComesAfterTheBarsTime) {
    const Unset c = GetParam();
    engine::LogCapture log;
    Boot(0.5f, 0, true, c.withBar, c.withText);
    Step();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, c.logged), 1);
    // Each unset field gives one error of its own, so the case with neither gives two.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "LoadingScreen has no"),
              c.withBar || c.withText ? 1 : 2);
    if (c.withBar) {
        EXPECT_GT(bar->GetFillAmount(), 0.0f) << "the bar fills all the same";
    }
    // With the first step this makes 80 frames, or 8 s; the main scene is due a frame later.
    Step(79);
    EXPECT_FALSE(MainSceneIsUp()) << "not before the bar's time";
    EXPECT_TRUE(AppOpenAsked());
    // Within a frame or two of the 8 s, as with the bar.
    Step(3);
    EXPECT_TRUE(MainSceneIsUp());
    EXPECT_EQ(engine::GameObject::Find("Loading"), nullptr) << "the boot scene is gone";
}

INSTANTIATE_TEST_SUITE_P(BarOrText, LoadingScreenUnsetTest,
                         ::testing::Values(Unset{false, true, "fillImage", "NoBar"},
                                           Unset{true, false, "loadingText", "NoText"},
                                           Unset{false, false, "fillImage", "Neither"}),
                         [](const auto& info) { return std::string(info.param.name); });
