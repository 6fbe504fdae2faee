#pragma once
// The popup the head-up display's hint button opens: the next hint, paid with an owned hint or,
// with none, by a rewarded advert; or the whole answer, paid by a rewarded advert. It only asks:
// "ShowHint" and "ShowAnswer" make the level road show the hint or answer page. Game time stands
// still while it is up, and the medium rectangle takes the bottom banner's place.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Reflection.h"
#include "engine/core/Fresh.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/events/ListenerList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/ICurrencyRepository.h"
#include "game/services/AudioContainer.h"
#include "game/ui/UIPageFadeCanvasGroup.h"

class UIPageSelectHintOrAnswer : public UIPageFadeCanvasGroup {
public:
    static constexpr const char* LOG_SHOW_REWARD_HINT = "SHOW_REWARDED_HINT";
    static constexpr const char* LOG_SHOW_REWARD_ANSWER = "SHOW_REWARDED_ANSWER";

    engine::Ref<engine::Button> hintButton;
    engine::Ref<engine::Button> ansButton;
    engine::Ref<engine::Button> closeButton;
    // The hint button's marks: an advert with no hint owned, the hint with one.
    engine::Ref<engine::GameObject> iconAds;
    engine::Ref<engine::GameObject> iconHint;
    engine::Ref<engine::Text> availableHintText;
    std::shared_ptr<AudioContainer> audioContainer;  // offers the sound ids in the editor only
    std::string clickButtonSound;
    std::shared_ptr<ICurrencyRepository> currencyRepository;

    void UpdateIcon();
    void SetAvailableHintText(const std::string& text);
    // The answer's advert paid: the page goes, then the answer is asked for.
    void OnShowRewardedHandler(bool rewarded);
    std::vector<std::string> GetAllAudioIds() const;

    KW_REFLECT(UIPageSelectHintOrAnswer, UIPageFadeCanvasGroup, hintButton, ansButton, closeButton,
               iconAds, iconHint, availableHintText, audioContainer, clickButtonSound, UpdateIcon,
               SetAvailableHintText)
    KW_INJECT(UIPageFadeCanvasGroup, currencyRepository)

protected:
    engine::Task<> OnInit() override;
    engine::Task<> OnShow() override;
    engine::Task<> OnHide() override;

private:
    engine::Task<> ClickHintHandler();
    void ClickAnsHandler();
    engine::Task<> ClickCloseHandler();
    engine::Task<> AnswerPaid();
    void OnCurrencyChangedHandler(CurrencyType type);
    void ShowHintCount();

    engine::Fresh<engine::ListenerId> currencySubscription_;
};
