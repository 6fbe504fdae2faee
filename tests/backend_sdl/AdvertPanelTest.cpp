// The simulated adverts as a player in the window meets them: drawn over the game by the desktop
// backend, closed by a click on their button, the advertising manager hearing the end, and the
// game under a full-screen panel never touched.
#include <SDL.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/backend/BackendHost.h"
#include "engine/backend/sdl/DesktopGame.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Json.h"
#include "engine/data/PreferenceStore.h"
#include "engine/graphics/Screen.h"
#include "engine/input/Touch.h"
#include "engine/platform/AdScreen.h"
#include "engine/platform/MobileAds.h"
#include "engine/platform/PhonePreferences.h"
#include "engine/platform/SimAdMediation.h"
#include "engine/platform/SimConsentForm.h"
#include "engine/platform/SimulationCore.h"
#include "game/ads/ManagerAds.h"
#include "game/core/LevelRepository.h"

using namespace engine;

namespace {

constexpr int kWidth = 360, kHeight = 640;
constexpr float kFrame = 0.1f;

struct Rgb {
    int r, g, b;
};

// Within a small step of the wanted colour, for anti-aliased and blended edges.
testing::AssertionResult Near(Rgb got, unsigned want) {
    const Rgb w{static_cast<int>((want >> 16) & 255), static_cast<int>((want >> 8) & 255),
                static_cast<int>(want & 255)};
    if (std::abs(got.r - w.r) <= 12 && std::abs(got.g - w.g) <= 12 && std::abs(got.b - w.b) <= 12)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "(" << got.r << ", " << got.g << ", " << got.b << ") is not #" << std::hex << want;
}

// The skin's palette (docs/art.md).
constexpr unsigned kCream = 0xFFF7EA, kNight = 0x434B70, kBerry = 0xF2606A, kMist = 0xB3B9CA,
                   kLeaf = 0x58C48C, kWhite = 0xFFFFFF;

class AdvertPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        PreferenceStore::SetCurrent(PreferenceStore::InMemory());
        platform_ = Application::platform();
        Application::SetPlatform(RuntimePlatform::Other);
        auto b = SdlBackend::OpenOffscreen(kWidth, kHeight, DesktopOptions{}.fontPath);
        backend = b.get();
        BackendHost::Current().Use(std::move(b));
        Screen::SetResolution(kWidth, kHeight);
        auto& core = SimulationCore::Current();
        core.SetPolicy(AnswerPolicy::Automatic);
        AutomaticPolicy policy;
        policy.latencyFrames = 1;
        policy.showSeconds = 1.0f;
        core.SetAutomatic(policy);
        AdScreen::Current().SetInteractive(true);
        // Three permanent levels: interstitials pass the level gate.
        LevelRepository repo;
        repo.unlockedLevelIdsPermanent = {"a", "b", "c"};
        PreferenceStore::Current().SetString("LevelRepo", ToJson(repo));
    }
    void TearDown() override {
        BackendHost::Current().Use(nullptr);
        Application::SetPlatform(platform_);
        Time::SetTimeScale(1);
        PreferenceStore::SetCurrent(PreferenceStore::InMemory());
    }

    ManagerAds* Manager() {
        auto* go = GameObject::Create("ads");
        go->SetActive(false);
        auto* m = go->AddComponent<ManagerAds>();
        m->SDK_KEY = "key";
        m->bannerAdUnitId = "sim-banner";
        m->highFloorInterstitialUnitAdId = "inter-high";
        m->interstitialAdUnitId = "inter-normal";
        m->highFloorRewardUnitAdId = "reward-high";
        m->rewardedAdsAdUnitId = "reward-normal";
        m->_adUnitId = "app-open";
        go->SetActive(true);
        Step(10);  // started, the waterfalls filled
        return m;
    }

    void Step(int frames = 1) { engine.StepFrames(frames, kFrame); }
    // Steps a frame and reads what it drew.
    nlohmann::json Frame() {
        Step();
        return nlohmann::json::parse(backend->InterfaceLayoutJson());
    }
    static const nlohmann::json* Find(const nlohmann::json& layout, const std::string& path) {
        for (const auto& e : layout)
            if (e["path"] == path) return &e;
        return nullptr;
    }
    static Rect BoxOf(const nlohmann::json& layout, const std::string& path) {
        const nlohmann::json* e = Find(layout, path);
        if (!e) {
            ADD_FAILURE() << "nothing drawn at " << path;
            return {};
        }
        const auto& b = (*e)["box"];
        return {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
    }
    // The pixel at a window point from the top-left.
    Rgb Pixel(float x, float y) {
        Rgba8Image img = backend->ReadPixels();
        const int px = static_cast<int>(x), py = img.height - 1 - static_cast<int>(y);
        const uint8_t* p = &img.rgba[(static_cast<size_t>(py) * img.width + px) * 4];
        return {p[0], p[1], p[2]};
    }
    Rgb PixelIn(const Rect& box, float fx, float fy) {
        return Pixel(box.x + box.width * fx, box.y + box.height * fy);
    }
    // A press and release of the left button at a window point, stepped through.
    void Click(Vector2 at) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(at.x);
            e.button.y = static_cast<int>(at.y);
            ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
            Step();
        }
    }
    // Whether the game saw a finger go down at the last press.
    bool PressReachesTheGame(Vector2 at) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(at.x);
        e.button.y = static_cast<int>(at.y);
        SDL_PushEvent(&e);
        Step();
        const bool seen = !Touch::Current().fingers().empty();
        e.type = SDL_MOUSEBUTTONUP;
        SDL_PushEvent(&e);
        Step(2);
        return seen;
    }
    AdScreen& screen() { return AdScreen::Current(); }

    Engine engine;
    SdlBackend* backend = nullptr;
    RuntimePlatform platform_ = RuntimePlatform::Other;
};

}  // namespace

TEST_F(AdvertPanelTest, AnInterstitialCoversTheGameUntilItsCloseButtonIsClicked) {
    ManagerAds* m = Manager();
    int shown = 0;
    m->OnShownInterstitial.Add([&] { ++shown; });
    // The player holds a finger on the game when the advert comes up: the finger lifts.
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = kWidth / 2;
    down.button.y = kHeight / 3;
    SDL_PushEvent(&down);
    Step();
    ASSERT_EQ(Touch::Current().fingers().size(), 1u);
    m->ShowInterstitial();
    nlohmann::json layout = Frame();
    ASSERT_EQ(screen().panels().size(), 1u);
    Step(2);
    EXPECT_TRUE(Touch::Current().fingers().empty()) << "the advert took the held finger";
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&up);
    Step();

    // The panel names its format and unit on a cream card over night blue, a berry close button.
    ASSERT_TRUE(Find(layout, "AdScreen/Interstitial/Card/Title"));
    EXPECT_EQ((*Find(layout, "AdScreen/Interstitial/Card/Title"))["text"], "Interstitial advert");
    EXPECT_EQ((*Find(layout, "AdScreen/Interstitial/Card/Unit"))["text"], "inter-high");
    EXPECT_TRUE(Near(Pixel(4, kHeight * 0.5f), kNight)) << "the page around the card";
    EXPECT_TRUE(Near(PixelIn(BoxOf(layout, "AdScreen/Interstitial/Card"), 0.05f, 0.9f), kCream));
    const Rect close = BoxOf(layout, "AdScreen/Interstitial/Close");
    EXPECT_TRUE(Near(PixelIn(close, 0.1f, 0.1f), kBerry));
    EXPECT_FALSE(Find(layout, "AdScreen/Interstitial/Countdown")) << "only a rewarded one counts";

    // Presses on the advert stay there: the game sees no finger and the advert stays up.
    EXPECT_FALSE(PressReachesTheGame({kWidth * 0.5f, kHeight * 0.9f}));
    EXPECT_EQ(screen().panels().size(), 1u);
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(m->isShowingAds);

    Click(close.center());
    EXPECT_TRUE(screen().panels().empty());
    Step(4);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(m->isShowingAds);

    // The banner comes back as the showing ends: a white strip along the bottom that takes the
    // presses on it, while the game above it gets its own again.
    layout = Frame();
    const Rect banner = BoxOf(layout, "AdScreen/Banner");
    EXPECT_NEAR(banner.y + banner.height, kHeight, 1);
    EXPECT_NEAR(banner.width, kWidth, 1);
    EXPECT_TRUE(Near(PixelIn(banner, 0.03f, 0.5f), kWhite));
    ASSERT_TRUE(Find(layout, "AdScreen/Banner/Label"));
    EXPECT_EQ((*Find(layout, "AdScreen/Banner/Label"))["text"], "Advert  sim-banner");
    EXPECT_FALSE(PressReachesTheGame(banner.center()));
    EXPECT_TRUE(PressReachesTheGame({kWidth * 0.5f, kHeight * 0.3f}));

    // A medium rectangle is a box where its view was placed (this window is a phone at the base
    // density: a pixel a density-independent pixel), once shown.
    auto view = MobileAds::Current().CreateBannerView("mrec", 300, 250, 30, 300);
    EXPECT_FALSE(Find(Frame(), "AdScreen/Box/mrec"));
    view->Show();
    layout = Frame();
    const Rect box = BoxOf(layout, "AdScreen/Box/mrec");
    EXPECT_EQ(box, Rect(30, 300, 300, 250));
    EXPECT_TRUE(Near(PixelIn(box, 0.05f, 0.1f), kCream));
    EXPECT_FALSE(PressReachesTheGame(box.center()));
    view->Hide();
    EXPECT_FALSE(Find(Frame(), "AdScreen/Box/mrec"));
}

TEST_F(AdvertPanelTest, ARewardedAdvertPaysOnlyWhenLeftUpToTheEndOfItsCountdown) {
    ManagerAds* m = Manager();
    int paid = 0, hidden = 0;
    m->OnShownRewarded.Add([&] { ++hidden; });

    // Closed at once: the button is grey and counts down, and closing it pays nothing.
    m->ShowRewarded([&](bool rewarded) { paid += rewarded ? 1 : 100; });
    nlohmann::json layout = Frame();
    ASSERT_TRUE(Find(layout, "AdScreen/Rewarded/Countdown"));
    EXPECT_EQ((*Find(layout, "AdScreen/Rewarded/Card/Title"))["text"], "Rewarded advert");
    EXPECT_EQ((*Find(layout, "AdScreen/Rewarded/Countdown"))["text"], "Reward in 1 s");
    const Rect close = BoxOf(layout, "AdScreen/Rewarded/Close");
    EXPECT_TRUE(Near(PixelIn(close, 0.1f, 0.1f), kMist));
    Click(close.center());
    Step(4);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(paid, 0) << "not watched to the end";
    EXPECT_FALSE(m->isShowingAds);

    // Left up past its length: the button turns to the close colour, and closing pays once.
    Step(10);  // the rewarded waterfall refilled
    m->ShowRewarded([&](bool rewarded) { paid += rewarded ? 1 : 100; });
    Step(12);
    layout = Frame();
    EXPECT_EQ((*Find(layout, "AdScreen/Rewarded/Countdown"))["text"], "Reward earned");
    EXPECT_TRUE(Near(PixelIn(BoxOf(layout, "AdScreen/Rewarded/Close"), 0.1f, 0.1f), kBerry));
    EXPECT_EQ(paid, 0) << "paid when it closes, not before";
    Click(BoxOf(layout, "AdScreen/Rewarded/Close").center());
    Step(4);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(hidden, 2);
}

TEST_F(AdvertPanelTest, TheConsentFormHoldsTheGameUntilAButtonAnswersIt) {
    struct Case {
        const char* button;
        const char* stored;
        const char* consent;
    };
    for (const Case& c : {Case{"Accept", SimConsentForm::kAccepted, "true"},
                          Case{"Decline", SimConsentForm::kDeclined, "false"}}) {
        SCOPED_TRACE(c.button);
        Application::SetPlatform(RuntimePlatform::Android);
        SimConsentForm::Current().Reset();
        SimulationCore::Current().ClearJournal();
        auto* go = GameObject::Create("ads");
        go->AddComponent<ManagerAds>()->SDK_KEY = "key";
        Step(4);
        nlohmann::json layout = Frame();
        ASSERT_EQ(screen().panels().size(), 1u);
        EXPECT_EQ(Time::timeScale(), 0) << "the game waits for the answer";
        const Rect accept = BoxOf(layout, "AdScreen/Consent/Card/Accept");
        const Rect decline = BoxOf(layout, "AdScreen/Consent/Card/Decline");
        EXPECT_TRUE(Near(PixelIn(accept, 0.5f, 0.2f), kLeaf));
        EXPECT_TRUE(Near(PixelIn(decline, 0.5f, 0.2f), kMist));
        EXPECT_FALSE(PressReachesTheGame({kWidth * 0.5f, kHeight * 0.05f})) << "the dimmed game";
        EXPECT_EQ(screen().panels().size(), 1u);

        Click((std::string(c.button) == "Accept" ? accept : decline).center());
        Step(4);
        EXPECT_TRUE(screen().panels().empty());
        EXPECT_EQ(Time::timeScale(), 1);
        EXPECT_EQ(PhonePreferences::Current().GetString(SimConsentForm::kConsentKey, ""), c.stored);
        const auto calls = SimulationCore::Current().Calls("mediation");
        EXPECT_NE(
            std::find(calls.begin(), calls.end(), std::string("SetHasUserConsent ") + c.consent),
            calls.end());
        Object::Destroy(go);
        Step();
    }
}
