#pragma once
// The prompt to rate the game. After the player declines it stays away for
// ShowRateIntervalTimeInDays whole days.

#include <memory>

#include "engine/assets/Reflection.h"
#include "engine/core/DateTime.h"
#include "game/core/ISaver.h"
#include "game/ui/UIPageFadeCanvasGroup.h"

class UIPageRate : public UIPageFadeCanvasGroup {
public:
    static constexpr int ShowRateIntervalTimeInDays = 5;

    // The last refusal, read at initialisation; with none, far enough back to allow the prompt.
    engine::DateTime lastRejectTime;
    std::shared_ptr<ISaver> saver;

    // At least ShowRateIntervalTimeInDays whole days (of 24 hours) since the last refusal.
    bool IsEnoughIntervalDays() const;

    KW_REFLECT(UIPageRate, UIPageFadeCanvasGroup)
    KW_INJECT(UIPageFadeCanvasGroup, saver)

protected:
    engine::Task<> OnInit() override;
};
