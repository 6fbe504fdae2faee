#pragma once
// A gift of hints and time boosters, taken once or, after a rewarded advert, twice. Whoever
// offers it sets the amounts and then shows the page.

#include <memory>

#include "engine/assets/Reflection.h"
#include "engine/core/Fresh.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/ICurrencyRepository.h"
#include "game/ui/UIPageFadeCanvasGroup.h"

class UIPageRewardGift : public UIPageFadeCanvasGroup {
public:
    static constexpr const char* ClickButtonSfxKey = "ClickButton";
    static constexpr const char* BonusSfxKey = "Bonus";
    static constexpr const char* AmountFormat = "x {0}";

    engine::Ref<engine::Button> claimButton;
    engine::Ref<engine::Button> claimX2Button;
    engine::Ref<engine::GameObject> hintGo;
    engine::Ref<engine::GameObject> boosterGo;
    engine::Ref<engine::Text> hintAmountText;
    engine::Ref<engine::Text> boosterAmountText;

    // The gift; kept until set again or reset.
    engine::Fresh<int> hintAmountValue;
    engine::Fresh<int> boosterAmountValue;
    std::shared_ptr<ICurrencyRepository> currencyRepository;

    void SetHintAmount(int amount) { hintAmountValue = amount; }
    void SetBoosterAmount(int amount) { boosterAmountValue = amount; }
    void ResetAmounts() {
        hintAmountValue = 0;
        boosterAmountValue = 0;
    }

    KW_REFLECT(UIPageRewardGift, UIPageFadeCanvasGroup, claimButton, claimX2Button, hintGo,
               boosterGo, hintAmountText, boosterAmountText)
    KW_INJECT(UIPageFadeCanvasGroup, currencyRepository)

protected:
    engine::Task<> OnInit() override;
    engine::Task<> OnShow() override;

private:
    void ClickClaimX2ButtonHandler();
    engine::Task<> Claim(int multiplier);

    // Counts the showings: a reward that arrives for an earlier one pays nothing.
    engine::Fresh<int> showing_;
    // Set by the showing's first claim: one claim per showing.
    engine::Fresh<bool> claimed_;
};
