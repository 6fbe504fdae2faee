#pragma once
// A chest paid for every so many of a count (completed levels, stars): the page shows the progress
// towards the next chest and, with one waiting, fades its progress panel out and its reward panel
// in, where the chest is opened plainly or doubled after a rewarded advert. One chest opens per
// showing, whatever the surplus. The level and star chests differ only in what they count, how
// many make a chest, their saved key, their home badge, the name of their progress panel and the
// order of their sounds.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Reflection.h"
#include "engine/core/Fresh.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ICurrencyRepository.h"
#include "game/core/ISaver.h"
#include "game/core/LevelRepository.h"
#include "game/ui/UIPageFadeCanvasGroup.h"

class UIPageChest : public UIPageFadeCanvasGroup {
public:
    static constexpr const char* ProgressionTextFormat = "{0} / {1}";
    static constexpr const char* ClickButtonSfxKey = "ClickButton";
    static constexpr const char* AmountFormat = "x {0}";
    static constexpr const char* CollectPointsSfxKey = "CollectPoints";

    engine::Ref<engine::Button> closeButton;
    // Never made interactable.
    engine::Ref<engine::Button> continueButton;
    engine::Ref<engine::Button> claimButton;
    engine::Ref<engine::Button> claimX2Button;
    // Every progress display, the home button's included.
    std::vector<engine::Ref<engine::Text>> progressionTexts;
    std::vector<engine::Ref<engine::Image>> fillImages;
    int hintAmountValue = 0;
    int boosterAmountValue = 0;
    engine::Ref<engine::GameObject> hintGo;
    engine::Ref<engine::GameObject> boosterGo;
    engine::Ref<engine::Text> hintAmountText;
    engine::Ref<engine::Text> boosterAmountText;
    float fadeOutChestPanelDuration = 0;
    engine::Ease fadeOutChestPanelEase = engine::Ease::Linear;
    engine::Ref<engine::CanvasGroup> rewardPanel;
    float fadeInRewardPanelDuration = 0;
    engine::Ease fadeInRewardPanelEase = engine::Ease::Linear;

    // Chests opened so far, read at initialisation.
    engine::Fresh<int> numberOfOpenedChests;
    std::shared_ptr<LevelRepository> levelRepository;
    std::shared_ptr<ICurrencyRepository> currencyRepository;
    std::shared_ptr<ISaver> saver;
    engine::Fresh<engine::Tween> fadeOutChestTween;
    engine::Fresh<engine::Tween> fadeInRewardTween;

    // What the chest counts, less what the opened chests paid for.
    int NewCount() const { return Counted() - numberOfOpenedChests * PerChest(); }
    bool HasChest() const { return NewCount() >= PerChest(); }
    // The progress texts ("{0} / {1}", the count held to 0..per chest) and fills.
    void UpdateProgression();
    void OnShowRewardSuccessHandler(bool rewarded);

    KW_REFLECT(UIPageChest, UIPageFadeCanvasGroup, closeButton, continueButton, claimButton,
               claimX2Button, progressionTexts, fillImages, hintAmountValue, boosterAmountValue,
               hintGo, boosterGo, hintAmountText, boosterAmountText, fadeOutChestPanelDuration,
               fadeOutChestPanelEase, rewardPanel, fadeInRewardPanelDuration, fadeInRewardPanelEase,
               UpdateProgression)
    KW_INJECT(UIPageFadeCanvasGroup, levelRepository, currencyRepository, saver)

protected:
    engine::Task<> OnInit() override;
    engine::Task<> OnShow() override;

    virtual int Counted() const = 0;
    virtual int PerChest() const = 0;
    virtual const char* SavedKey() const = 0;
    virtual void UpdateHomeBadge() const = 0;
    virtual engine::Ref<engine::CanvasGroup> ProgressPanel() const = 0;
    // The star chest clicks on a plain claim and plays the collect sound once faded out; the
    // level chest plays it before the fade and no click.
    virtual bool CollectsAfterFadeOut() const = 0;

private:
    engine::Task<> UpdatePanel();
    engine::Task<> FadeOutChestPanel();
    engine::Task<> ShowRewardPanel();
    engine::Task<> FadeInRewardPanel();
    void ClickClaimX2ButtonHandler();
    engine::Task<> ClickCloseButtonHandler();
    engine::Task<> Claim(int multiplier, bool plain);
    void AddCurrency(int multiplier);

    // Counts the showings: a reward that arrives for an earlier one pays nothing, and the panel
    // fades of an earlier one change nothing when they end.
    engine::Fresh<int> showing_;
    // Set by the showing's first claim: one chest per showing.
    engine::Fresh<bool> claimed_;
};
