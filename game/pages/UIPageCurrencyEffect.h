#pragma once
// The layer on which received hints and time boosters fly to their counters. Shown once at
// start-up and left shown; it lies above every page and takes no touches.
//
// An effect pops ten icons of its currency up around the layer's origin, rests, then flies them
// to the currency's counter, shrinking; each icon goes out on arrival. A second effect of the
// same currency during the first takes the ten icons over: the first's tweens are killed and its
// routine stops, so neither stacks tweens on the icons nor hides icons the second still flies.

#include <vector>

#include "engine/assets/Reflection.h"
#include "engine/async/Task.h"
#include "engine/core/Fresh.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/CurrencyType.h"
#include "game/ui/UIPage.h"

class UIPageCurrencyEffect : public UIPage {
public:
    static constexpr int NumberOfIcons = 10;
    static constexpr float MaxRandomDelay = 0.2f;
    static constexpr float FlightEndScale = 0.6f;

    // Editor-set.
    engine::Ref<engine::CanvasGroup> receivedEffectGroup;
    engine::Ref<engine::GameObject> hintPrefab;
    engine::Ref<engine::GameObject> boosterPrefab;
    engine::Ref<engine::RectTransform> hintMovementTarget;
    engine::Ref<engine::RectTransform> boosterMovementTarget;
    float spawnRange = 0;
    float scaleDuration = 0;
    float moveDuration = 0;
    float restTimeBetweenScaleAndMove = 0;

    // The two icon pools, filled by the first effect of their currency.
    engine::Fresh<std::vector<engine::Ref<engine::GameObject>>> hintsSpawned;
    engine::Fresh<std::vector<engine::Ref<engine::GameObject>>> boosterSpawned;

    // Hint and BoosterTimer start their effect; any other currency does nothing.
    void MakeEffect(CurrencyType currency);
    // Start the effect and return at once; nobody waits for it.
    void MakeHintEffect();
    void MakeBoosterEffect();

    // A delay drawn from [0, MaxRandomDelay].
    static float GetRandomDelayDuration();

    KW_REFLECT(UIPageCurrencyEffect, UIPage, receivedEffectGroup, hintPrefab, boosterPrefab,
               hintMovementTarget, boosterMovementTarget, spawnRange, scaleDuration, moveDuration,
               restTimeBetweenScaleAndMove, MakeHintEffect, MakeBoosterEffect)

private:
    // The effect playing on one pool: its running sequence and which effect owns the pool.
    struct Flight {
        engine::Tween sequence;
        unsigned owner = 0;
    };

    void StartEffect(std::vector<engine::Ref<engine::GameObject>>& pool,
                     const engine::Ref<engine::RectTransform>& target,
                     const engine::Ref<engine::GameObject>& prefab, Flight& flight);
    engine::Task<> PlayEffect(std::vector<engine::Ref<engine::GameObject>>& pool,
                              engine::Ref<engine::RectTransform> target,
                              engine::Ref<engine::GameObject> prefab, Flight& flight,
                              unsigned owner);

    engine::Fresh<Flight> hintFlight_;
    engine::Fresh<Flight> boosterFlight_;
};
