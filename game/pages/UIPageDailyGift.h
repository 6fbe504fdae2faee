#pragma once
// The seven-day login gift. What start-up needs of it so far: whether today's gift is taken.

#include <memory>

#include "engine/assets/Reflection.h"
#include "engine/core/DateTime.h"
#include "game/core/ISaver.h"
#include "game/ui/UIPageFadeCanvasGroup.h"

class UIPageDailyGift : public UIPageFadeCanvasGroup {
public:
    // The last claim, read at initialisation; with none (or an unreadable one), a day ago.
    engine::DateTime lastReceivedTime;
    std::shared_ptr<ISaver> saver;

    // Less than one whole day (24 hours) since the last claim, or the claim lies ahead of now.
    bool IsReceivedToday() const;

    KW_REFLECT(UIPageDailyGift, UIPageFadeCanvasGroup)
    KW_INJECT(UIPageFadeCanvasGroup, saver)

protected:
    engine::Task<> OnInit() override;
};
