/*
 * Plays the flight of received currency icons to a counter. A call selects the pool, target,
 * prefab and flight record of one currency; StartEffect stops what ran on that pool and starts
 * PlayEffect, a coroutine that pops the icons in, rests and flies them out. The owner number in
 * the record ties the two together: a start raises it, and a routine that wakes to another number
 * ends. Hints and boosters have separate records, so their effects can overlap.
 */
#include "game/pages/UIPageCurrencyEffect.h"

#include <string>

#include "engine/async/Waits.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/WaitForTween.h"

using engine::Ref;
using engine::Task;
using engine::Vector3;

void UIPageCurrencyEffect::MakeEffect(CurrencyType currency) {
    switch (currency) {
        case CurrencyType::BoosterTimer:
            MakeBoosterEffect();
            break;
        case CurrencyType::Hint:
            MakeHintEffect();
            break;
        default:
            break;
    }
}

void UIPageCurrencyEffect::MakeHintEffect() {
    StartEffect(hintsSpawned, hintMovementTarget, hintPrefab, hintFlight_);
}

void UIPageCurrencyEffect::MakeBoosterEffect() {
    StartEffect(boosterSpawned, boosterMovementTarget, boosterPrefab, boosterFlight_);
}

float UIPageCurrencyEffect::GetRandomDelayDuration() {
    return engine::Random::Range(0.0f, MaxRandomDelay);
}

void UIPageCurrencyEffect::StartEffect(std::vector<Ref<engine::GameObject>>& pool,
                                       const Ref<engine::RectTransform>& target,
                                       const Ref<engine::GameObject>& prefab, Flight& flight) {
    // The newer effect takes the pool over: the older one's tweens go, and its routine, seeing
    // it no longer owns the pool, stops where it waits.
    flight.sequence.Kill();
    for (const auto& icon : pool)
        if (icon) engine::Tweens::KillTweensOf(icon->transform());
    // The routine keeps its own copy of the raised number: if it holds 1 and a second start raises
    // owner to 2, it finds 2 != 1 after its wait and returns.
    PlayEffect(pool, target, prefab, flight, ++flight.owner).Forget();
}

// The pool and flight are references to page members, used again after the waits; target and
// prefab are copied into the coroutine.
Task<> UIPageCurrencyEffect::PlayEffect(std::vector<Ref<engine::GameObject>>& pool,
                                        Ref<engine::RectTransform> target,
                                        Ref<engine::GameObject> prefab, Flight& flight,
                                        unsigned owner) {
    if (!receivedEffectGroup)
        throw engine::MissingReferenceException(
            "UIPageCurrencyEffect: receivedEffectGroup is not set");
    if (!prefab)
        throw engine::MissingReferenceException(
            "UIPageCurrencyEffect: the icon template is not set");
    if (!target)
        throw engine::MissingReferenceException("UIPageCurrencyEffect: the counter is not set");
    engine::Transform* layer = receivedEffectGroup->transform();
    // Only a shortfall is instantiated: an empty pool gains ten icons, a full one none.
    while (pool.size() < static_cast<size_t>(NumberOfIcons))
        pool.push_back(engine::GameObject::Instantiate(prefab.get(), layer));
    for (const auto& icon : pool) {
        engine::Transform* t = icon->transform();
        // An earlier flight leaves icons shrunk at the counter, so scale and place are reset
        // before the icon is activated again.
        t->SetLocalScale(Vector3(0, 0, 0));
        t->SetLocalPosition(Vector3(engine::Random::Range(-spawnRange, spawnRange),
                                    engine::Random::Range(-spawnRange, spawnRange), 0));
        icon->SetActive(true);
    }

    engine::Sequence popIn = engine::Tweens::NewSequence();
    popIn.SetOwner(this);
    // All tweens start at 0 and run side by side; the random delays stagger them.
    for (const auto& icon : pool)
        popIn.Insert(0, engine::Tweens::Scale(*icon->transform(), Vector3(1, 1, 1), scaleDuration)
                            .SetEase(engine::Ease::OutBack)
                            .SetDelay(GetRandomDelayDuration()));
    flight.sequence = popIn;
    co_await engine::WaitForTween(popIn);
    if (flight.owner != owner) co_return;

    co_await engine::Delay(restTimeBetweenScaleAndMove);
    if (flight.owner != owner) co_return;
    if (!target)
        throw engine::MissingReferenceException("UIPageCurrencyEffect: the counter is gone");

    // Where the counter stands now: the icons end there even if it moves meanwhile.
    const Vector3 end = target->position();
    engine::Sequence fly = engine::Tweens::NewSequence();
    fly.SetOwner(this);
    for (const auto& icon : pool) {
        // The callback outlives the loop, so it holds its own reference and tests it in case the
        // icon is gone.
        Ref<engine::GameObject> one = icon;
        fly.Insert(0, engine::Tweens::Move(*icon->transform(), end, moveDuration)
                          .SetEase(engine::Ease::InBack)
                          .SetDelay(GetRandomDelayDuration())
                          .OnComplete([one] {
                              if (one) one->SetActive(false);
                          }));
        // This delay is drawn apart from the move's, so an icon may start shrinking before or
        // after it leaves.
        fly.Insert(0, engine::Tweens::Scale(*icon->transform(),
                                            Vector3(FlightEndScale, FlightEndScale, FlightEndScale),
                                            scaleDuration)
                          .SetEase(engine::Ease::InQuad)
                          .SetDelay(GetRandomDelayDuration()));
    }
    flight.sequence = fly;
    co_await engine::WaitForTween(fly);
}
