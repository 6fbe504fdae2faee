#pragma once
// The gift for watching adverts, opened from the home page's gift button: every fifth advert
// closed makes one hint waiting here, five at most in a window of 24 hours that opens with the
// window's first gift. The adverts counted and the waiting gift live in memory only.

#include <memory>
#include <vector>

#include "engine/assets/Reflection.h"
#include "engine/core/DateTime.h"
#include "engine/core/Fresh.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/events/ListenerList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/CurrencyType.h"
#include "game/core/ICurrencyRepository.h"
#include "game/core/ISaver.h"
#include "game/ui/UIPageFadeCanvasGroup.h"

class UIPageGift : public UIPageFadeCanvasGroup {
public:
    static constexpr const char* CollectPointsSfxKey = "CollectPoints";
    static constexpr const char* ClickButtonSfxKey = "ClickButton";
    static constexpr int WatchVideoTimesPerGift = 5;
    static constexpr int MaxReceivedPerDay = 5;

    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> receiveButton;
    // One dot per gift of the window: dot i is on below the gifts collected.
    std::vector<engine::Ref<engine::GameObject>> progression;
    engine::Ref<engine::Text> availableHintText;

    // The window's first gift; the minimum date while no window is open.
    engine::Fresh<engine::DateTime> lastReceiveTime;
    engine::Fresh<int> watchVideoTimes;
    engine::Fresh<int> receiveGiftTimes;
    // A gift is waiting: the home page's gift badge shows it.
    engine::Fresh<bool> canReceiveGift;
    std::shared_ptr<ICurrencyRepository> currencyRepo;
    std::shared_ptr<ISaver> saver;

    bool CanReceiveGift() const { return canReceiveGift; }
    bool HasWindow() const { return lastReceiveTime != engine::DateTime(); }
    // One advert notice: the fifth makes a gift, while the window allows one.
    void IncreaseWatchVideoTimes();

    KW_REFLECT(UIPageGift, UIPageFadeCanvasGroup, closeButton, receiveButton, progression,
               availableHintText)
    KW_INJECT(UIPageFadeCanvasGroup, currencyRepo, saver)

protected:
    engine::Task<> OnInit() override;
    engine::Task<> OnShow() override;
    engine::Task<> OnHide() override;

private:
    void ResetReceiveGiftTimesIfOverLimitation();
    void ClickReceiveHandler();
    engine::Task<> ClickCloseHandler();
    void ReceiveGift();
    void UpdateCurrentProgression();
    void UpdateReceiveButton();
    void UpdateAvailableHintText();

    engine::Fresh<engine::ListenerId> currencySubscription_;
};
