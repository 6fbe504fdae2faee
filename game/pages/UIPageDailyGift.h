#pragma once
// The seven-day login gift, shown by the start-up when today's day is due. One day of the row is
// taken per 24 hours, plainly or doubled after a rewarded advert; the row starts again at day 1
// when two whole days pass without a claim, or a day after the seventh.

#include <memory>
#include <vector>

#include "engine/assets/Reflection.h"
#include "engine/core/DateTime.h"
#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/core/ICurrencyRepository.h"
#include "game/core/ISaver.h"
#include "game/pages/CurrencyGift.h"
#include "game/pages/UIDailyGiftCell.h"
#include "game/ui/UIPageFadeCanvasGroup.h"

class UIPageDailyGift : public UIPageFadeCanvasGroup {
public:
    static constexpr int NumberDaysInWeek = 7;
    static constexpr int LimitOfReceivedTimeInDays = 2;
    static constexpr const char* HeaderIDLocalization = "Day";
    static constexpr const char* ClickButtonSfxKey = "ClickButton";
    static constexpr const char* CollectPointsSfxKey = "CollectPoints";

    engine::Ref<engine::Button> claimButton;
    engine::Ref<engine::Button> claimX2Button;
    // Day 1 first.
    std::vector<engine::Ref<UIDailyGiftCell>> dailyGiftCells;

    // The last claim, read at initialisation; with none (or an unreadable one), a day ago.
    engine::Fresh<engine::DateTime> lastReceivedTime;
    // Days of the row taken: the position of the cell the next claim takes.
    engine::Fresh<int> numberOfReceivedDays;
    std::shared_ptr<ICurrencyRepository> currencyRepository;
    std::shared_ptr<ISaver> saver;

    // Less than one whole day (24 hours) since the last claim, or the claim lies ahead of now.
    bool IsReceivedToday() const;
    // Whole days since the last claim, cut toward zero (negative when the clock was set back).
    int DaysSinceLastReceived() const;
    // A day is due and the row has a cell left for it.
    bool CanClaim() const;
    void OnShowRewardedSuccessHandler(bool rewarded);
    void OnLocalizationChangedHandler();

    KW_REFLECT(UIPageDailyGift, UIPageFadeCanvasGroup, claimButton, claimX2Button, dailyGiftCells)
    KW_INJECT(UIPageFadeCanvasGroup, currencyRepository, saver)

protected:
    engine::Task<> OnInit() override;
    engine::Task<> OnShow() override;

private:
    void DropUnpayableGifts();
    void SetAllCellHeaders();
    void ResetProgressIfOverADayAndOutLimitation();
    void SaveKeys();
    void RefreshCellsState();
    void UpdateCellState(int index);
    void UpdateButtonsState();
    void ClaimX2Handler();
    engine::Task<> ClaimGift(int multiplier);
    // Pays the day's gifts times `multiplier`; false (logged) when a payment failed.
    bool AddCurrency(const std::vector<CurrencyGift>& gifts);

    // Counts the showings: a reward that arrives for an earlier one pays nothing.
    engine::Fresh<int> showing_;
    // Set by the showing's first claim: one claim per showing.
    engine::Fresh<bool> claimed_;
};
