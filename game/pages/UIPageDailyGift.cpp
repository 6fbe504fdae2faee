#include "game/pages/UIPageDailyGift.h"

#include "game/core/PlayerPrefsKey.h"
#include "game/core/SavedDate.h"

bool UIPageDailyGift::IsReceivedToday() const {
    return (engine::Clock::Now() - lastReceivedTime).Days() < 1;
}

engine::Task<> UIPageDailyGift::OnInit() {
    co_await UIPageFadeCanvasGroup::OnInit();
    lastReceivedTime = LoadSavedDate(*saver, PlayerPrefsKey::LastReceivedDailyGiftTime,
                                     engine::Clock::Now().AddDays(-1));
}
