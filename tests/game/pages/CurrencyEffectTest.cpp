/*
 * Plays the fly-in of currency icons on a page set up with two templates, two counters and short
 * timings. An effect fills a pool of ten icons on the layer, which pop up near it, rest, fly to
 * their counter and are switched off. The tests step time in 0.1 s frames and read the pools, the
 * icons' positions and the number of running tweens. Hints and boosters have separate pools, and a
 * later effect of the same kind takes over the icons already there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/pages/UIPageCurrencyEffect.h"
#include "tests/game/pages/PagesFixture.h"

using engine::GameObject;
using engine::RectTransform;
using engine::Vector3;

namespace {

// The layer with its two templates and two counters; steps of 0.1 s.
class CurrencyEffectTest : public PagesTest {
protected:
    static constexpr float kStep = 0.1f;

    CurrencyEffectTest() {
        // A fixed seed makes any draws from the engine's generator the same in each run.
        engine::Random::InitState(5);
        effect = AddPage<UIPageCurrencyEffect>();
        auto* layer = GameObject::Create("Layer", effect->transform());
        effect->receivedEffectGroup = layer->AddComponent<engine::CanvasGroup>();
        layer->transform()->SetPosition({500, 900, 0});
        effect->hintPrefab = hintIcon.get();
        effect->boosterPrefab = boosterIcon.get();
        effect->hintMovementTarget = Counter("HintCounter", {200, 1700, 0});
        effect->boosterMovementTarget = Counter("BoosterCounter", {900, 1700, 0});
        effect->spawnRange = 100;
        effect->scaleDuration = 0.5f;
        // With the 0.5 s pop-in and the 0.5 s rest this makes 2 s for a whole effect, the figure
        // that the waiting times in the tests rest on.
        effect->moveDuration = 1;
        effect->restTimeBetweenScaleAndMove = 0.5f;
        StartPages();
        auto shown = effect->Show();
        EXPECT_TRUE(shown.IsCompleted());
    }
    RectTransform* Counter(const char* name, Vector3 at) {
        auto* rect = RectTransform::Of(*GameObject::Create(name));
        rect->SetPosition(at);
        return rect;
    }
    void StepFor(float seconds) {
        // Adding 0.5 rounds to the nearest frame: 1.5 s gives about 15.5, cut to 15. Without it a
        // quotient a hair under 15 would lose a frame.
        engine.StepFrames(static_cast<int>(seconds / kStep + 0.5f), kStep);
    }
    int ActiveIcons(const std::vector<engine::Ref<GameObject>>& pool) {
        int n = 0;
        for (const auto& icon : pool) n += icon->activeSelf() ? 1 : 0;
        return n;
    }
    // Every icon out and standing on `at`.
    void ExpectLandedOn(const std::vector<engine::Ref<GameObject>>& pool, Vector3 at) {
        // A failed ASSERT leaves this helper only; the calling test goes on.
        ASSERT_EQ(pool.size(), 10u);
        for (const auto& icon : pool) {
            EXPECT_FALSE(icon->activeSelf());
            Vector3 p = icon->transform()->position();
            EXPECT_NEAR(p.x, at.x, 1e-3f);
            EXPECT_NEAR(p.y, at.y, 1e-3f);
        }
    }

    // The effect is handed the plain pointers, so the fixture holds on to the templates through
    // these two members. They are initialised before the constructor's body uses them.
    std::shared_ptr<GameObject> hintIcon = GameObject::CreateDetached("HintIcon");
    std::shared_ptr<GameObject> boosterIcon = GameObject::CreateDetached("BoosterIcon");
    UIPageCurrencyEffect* effect = nullptr;
};

}  // namespace

TEST_F(CurrencyEffectTest, IconsPopUpNearTheLayerAndLandOnTheCounterWhereItStoodAtTakeOff) {
    // Coins have no icons to fly, so this call must leave both pools empty.
    effect->MakeEffect(CurrencyType::Coin);
    EXPECT_TRUE(effect->hintsSpawned.empty());
    EXPECT_TRUE(effect->boosterSpawned.empty());

    effect->MakeEffect(CurrencyType::Hint);
    // A reference to the live pool, not a copy, so the checks after the second effect see its
    // current content.
    const auto& pool = effect->hintsSpawned;
    ASSERT_EQ(pool.size(), 10u);
    EXPECT_TRUE(effect->boosterSpawned.empty());
    std::vector<Vector3> spawned;
    for (const auto& icon : pool) {
        EXPECT_TRUE(icon->activeSelf());
        EXPECT_EQ(icon->transform()->parent(), effect->receivedEffectGroup->transform());
        EXPECT_EQ(icon->transform()->localScale().x, 0);
        // Local to the layer, so `spawnRange` of 100 bounds each coordinate to -100..100 wherever
        // the layer stands.
        Vector3 p = icon->transform()->localPosition();
        EXPECT_LE(std::abs(p.x), 100);
        EXPECT_LE(std::abs(p.y), 100);
        spawned.push_back(p);
    }
    // The flight has begun once an icon leaves its spawn point; the counter moves after that.
    auto flying = [&] {
        for (size_t i = 0; i < pool.size(); ++i)
            if (!(pool[i]->transform()->localPosition() == spawned[i])) return true;
        return false;
    };
    // Stops at the first frame in which an icon has moved, and gives up after 40 frames, or 4 s,
    // so that a flight that never starts fails the ASSERT instead of hanging the test.
    for (int i = 0; i < 40 && !flying(); ++i) StepFor(kStep);
    ASSERT_TRUE(flying());
    EXPECT_EQ(ActiveIcons(pool), 10);
    // Moved after take-off: the icons still have to land on the old place, (200, 1700).
    effect->hintMovementTarget->SetPosition({0, 0, 0});
    StepFor(2);
    ExpectLandedOn(pool, {200, 1700, 0});

    // The next effect reuses the ten icons.
    std::vector<GameObject*> first;
    for (const auto& icon : pool) first.push_back(icon.get());
    effect->MakeHintEffect();
    ASSERT_EQ(pool.size(), 10u);
    for (size_t i = 0; i < pool.size(); ++i) EXPECT_EQ(pool[i].get(), first[i]);
    EXPECT_EQ(ActiveIcons(pool), 10);
}

TEST_F(CurrencyEffectTest, ASecondEffectDuringTheFirstTakesTheIconsOver) {
    // During the pop-in and during the flight.
    for (float gap : {0.1f, 1.5f}) {
        SCOPED_TRACE(gap);
        effect->MakeBoosterEffect();
        StepFor(gap);
        effect->MakeBoosterEffect();
        // One tween is counted for all ten icons, so a first effect left running would make this
        // 2.
        EXPECT_EQ(engine::TweenManager::Current().ActiveCount(), 1)
            << "the first's tweens are gone";
        // The first would have landed and put the icons out by now; the second still rests.
        StepFor(1);
        EXPECT_EQ(ActiveIcons(effect->boosterSpawned), 10);
        StepFor(2.5f);
        ExpectLandedOn(effect->boosterSpawned, {900, 1700, 0});
        EXPECT_EQ(engine::TweenManager::Current().ActiveCount(), 0);
    }
    // The hint pool plays beside it, untouched.
    EXPECT_TRUE(effect->hintsSpawned.empty());
}

TEST_F(CurrencyEffectTest, AMissingTemplateFailsOnlyTheEffect) {
    effect->hintPrefab = nullptr;
    // The call returns normally: the missing template shows up as one logged error and an empty
    // pool.
    effect->MakeHintEffect();
    EXPECT_TRUE(effect->hintsSpawned.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "icon template"), 1);
    effect->MakeBoosterEffect();
    EXPECT_EQ(effect->boosterSpawned.size(), 10u);
}
