#include "game/pages/UIPageRate.h"

#include "game/core/PlayerPrefsKey.h"
#include "game/core/SavedDate.h"

bool UIPageRate::IsEnoughIntervalDays() const {
    // Whole days, fractions dropped: a refusal dated ahead of now counts no days at all.
    return (engine::Clock::Now() - lastRejectTime).Days() >= ShowRateIntervalTimeInDays;
}

engine::Task<> UIPageRate::OnInit() {
    co_await UIPageFadeCanvasGroup::OnInit();
    const engine::DateTime now = engine::Clock::Now();
    lastRejectTime = LoadSavedDate(*saver, PlayerPrefsKey::LastRejectRateTime,
                                   now.AddDays(-ShowRateIntervalTimeInDays));
}
