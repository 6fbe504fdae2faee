#pragma once
// An advertising manager over the simulated services, answered by hand: each test answers the
// requests it cares about. Units: "hi-*", "md-*", "n-*" for the three floors.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Json.h"
#include "engine/data/PreferenceStore.h"
#include "engine/platform/AdScreen.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/SimAdMediation.h"
#include "engine/platform/SimulationCore.h"
#include "game/ads/ManagerAds.h"
#include "game/boot/GameTypes.h"
#include "game/core/LevelRepository.h"

class AdsFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.1f;
    using F = engine::FullscreenFormat;

    void SetUp() override {
        // Messages and delayed calls by name go through the registered method tables.
        RegisterGameTypes();
        engine::PreferenceStore::SetCurrent(engine::PreferenceStore::InMemory());
        core().SetPolicy(engine::AnswerPolicy::ByHand);
    }
    void TearDown() override {
        engine::PreferenceStore::SetCurrent(engine::PreferenceStore::InMemory());
    }

    // A manager with every floor set (or as `configure` leaves it), not yet awake.
    ManagerAds* Make(const std::function<void(ManagerAds&)>& configure = {}) {
        auto* go = engine::GameObject::Create("ads");
        go->SetActive(false);
        auto* m = go->AddComponent<ManagerAds>();
        m->SDK_KEY = "key";
        m->bannerAdUnitId = "banner";
        m->highFloorInterstitialUnitAdId = "hi-inter";
        m->mediumFloorInterstitialUnitAdId = "md-inter";
        m->interstitialAdUnitId = "n-inter";
        m->highFloorRewardUnitAdId = "hi-reward";
        m->mediumFloorRewardUnitAdId = "md-reward";
        m->rewardedAdsAdUnitId = "n-reward";
        m->_adUnitId = "app-open";
        if (configure) configure(*m);
        go->SetActive(true);
        return m;
    }
    // Woken, started, and the mediation service initialised (handlers in, waterfalls started).
    ManagerAds* Started(const std::function<void(ManagerAds&)>& configure = {}) {
        ManagerAds* m = Make(configure);
        Step();
        core().Answer("InitializeSdk", engine::SimAnswer::Ok());
        Step();
        return m;
    }

    void Step(int frames = 1) { engine.StepFrames(frames, kFrame); }
    engine::SimulationCore& core() { return engine::SimulationCore::Current(); }
    engine::SimAdMediation& mediation() { return engine::SimAdMediation::Current(); }
    // Answers every waiting load of the unit (one frame later the notice arrives).
    void Fill(const std::string& call, const std::string& unit, bool ok = true) {
        EXPECT_TRUE(core().Answer(
            call, unit, ok ? engine::SimAnswer::Ok() : engine::SimAnswer::Fail(204, "No fill")))
            << call << " " << unit << " was not waiting";
        Step();
    }
    int Loads(const std::string& call, const std::string& unit) {
        int n = 0;
        for (const auto& e : core().journal())
            if (e.call == call && !e.arguments.empty() && e.arguments[0] == unit) ++n;
        return n;
    }
    void SaveLevels(int permanent) {
        LevelRepository repo;
        for (int i = 0; i < permanent; ++i)
            repo.unlockedLevelIdsPermanent.push_back("L" + std::to_string(i));
        engine::PreferenceStore::Current().SetString("LevelRepo", engine::ToJson(repo));
    }

    engine::Engine engine;
};
