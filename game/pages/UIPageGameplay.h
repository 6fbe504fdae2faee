#pragma once
// The head-up display over a running level, with the level clock. The clock counts scaled frame
// time while it plays and the page has shown; on reaching the limit it sends "TimeUp" once,
// stops, stops game time and shows the time-up page. Its messages are heard from initialisation
// on, shown or not. The share of the limit used decides the stars of a win.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Reflection.h"
#include "engine/core/Fresh.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/events/ListenerList.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Sprite.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/ICurrencyRepository.h"
#include "game/services/AudioContainer.h"
#include "game/ui/CountItemAndSetProgressBar.h"
#include "game/ui/UIPage.h"

class UIPageGameplay : public UIPage {
public:
    static constexpr const char* LogShowRewardBoosterTimer = "SHOW_REWARD_BOOSTER_TIMER";
    static constexpr const char* StartTextLocalizationFormat = "StartText.{0}";
    // Seconds one use of the time booster adds to the limit.
    static constexpr float BoosterTime = 20;
    // Seconds a revive adds to the limit.
    static constexpr float ReviveTime = 60;
    // How long the start text and a quote stay up.
    static constexpr float TextShowTime = 5;

    // Editor-set.
    engine::Ref<engine::Image> clockFillImage;
    engine::Ref<engine::Text> secondsText;
    engine::Ref<engine::GameObject> clock;
    engine::Ref<engine::Toggle> showHideUI;
    engine::Ref<engine::Transform> wrongIcon;
    engine::Ref<engine::Image> fadeBg;
    float fadeOutDuration = 0;
    engine::Ease fadeOutEase = engine::Ease::Linear;
    float fadeInDuration = 0;
    engine::Ease fadeInEase = engine::Ease::Linear;
    engine::Vector3 scaleUpValue = engine::Vector3::one();
    float scaleUpDuration = 0;
    engine::Ease scaleUpEase = engine::Ease::Linear;
    engine::Ref<engine::Text> titleText;
    std::shared_ptr<AudioContainer> audioContainer;  // offers the sound ids in the editor only
    std::string backgroundMusic;
    std::string clickButtonSound;
    std::string showWrongIconSound;
    // The level's item counter.
    engine::Ref<CountItemAndSetProgressBar> progressBar;
    engine::Ref<engine::Text> startText;
    engine::Ref<engine::GameObject> startTextObj;
    engine::Ref<engine::Text> levelQuoteText;
    engine::Ref<engine::GameObject> levelQuoteObj;
    // The buttons and counters.
    engine::Ref<engine::Button> backButton;
    engine::Ref<engine::Button> hintButton;
    engine::Ref<engine::Button> skipButton;
    engine::Ref<engine::Button> boosterTimerButton;
    engine::Ref<engine::GameObject> boosterIcon;
    engine::Ref<engine::GameObject> boosterAdsIcon;
    engine::Ref<engine::Text> hintCounterText;
    engine::Ref<engine::Text> boosterCounterText;
    engine::Ref<engine::Text> boosterText;
    std::shared_ptr<engine::Sprite> availableTimerButtonIcon;
    std::shared_ptr<engine::Sprite> unavailableTimerButtonIcon;
    engine::Ref<engine::Image> boosterTimerButtonIcon;
    std::shared_ptr<engine::Material> availableTimerMaterial;
    std::shared_ptr<engine::Material> unavailableTimerMaterial;
    engine::Ref<engine::GameObject> boosterCounterGo;
    std::shared_ptr<ICurrencyRepository> currencyRepository;

    // Run-time state: a copy starts afresh.
    engine::Fresh<engine::Tween> fadeBgTween;
    engine::Fresh<engine::Tween> scaleUpTween;
    // Scaled seconds counted since StartPlaying.
    engine::Fresh<float> elapsedTime;
    // The limit, in seconds, with every addition.
    engine::Fresh<float> playingTime;
    engine::Fresh<bool> isPlaying;
    engine::Fresh<engine::RoutineHandle> showStartTextCoroutine;
    engine::Fresh<engine::RoutineHandle> showQuoteTextCoroutine;
    // Set by every show: the clock counts only once the page has shown.
    engine::Fresh<bool> countable;
    // Set by the level road before each level.
    std::string currentLevelId;

    void SetCurrentLevelId(const std::string& id) { currentLevelId = id; }
    void SetPlayingTime(float seconds) { playingTime = seconds; }
    // From 0; a new level.
    void StartPlaying();
    // From where the clock stopped, whatever stopped it, until the level is won or lost.
    void ContinuePlaying();
    // Runs on with ReviveTime more seconds, until the level is won or lost.
    void Revive();
    // The share of the limit used: elapsedTime / playingTime (not a number when both are 0).
    float GetPassedTimePercentage() const { return elapsedTime / playingTime; }
    void StopPlaying() { isPlaying = false; }
    void ResetElapsedTime() { elapsedTime = 0; }
    void SetStartText(const std::string& text);
    void SetQuoteText(const std::string& text);
    // On shows the page, off hides it (which stops the clock); neither is awaited.
    void OnShowHideUIToggleChangedHandler(bool isOn);
    std::vector<std::string> GetAllAudioIds() const;

    // The booster paid by an advert: the 20 seconds without spending a booster.
    void OnShowRewardedBoosterTimerHandler(bool rewarded);
    void OnCurrencyChangedHandler(CurrencyType type);
    void SetAvailableHint(int number);
    void SetAvailableBooster(int number);
    void UpdateBoosterIconState();
    void UpdateBoosterButtonSprite();
    void UpdateBoosterTextMaterial();
    void UpdateBoosterCounterGoState();

    // The clock step.
    void Update() override;

    KW_REFLECT(UIPageGameplay, UIPage, clockFillImage, secondsText, clock, showHideUI, wrongIcon,
               fadeBg, fadeOutDuration, fadeOutEase, fadeInDuration, fadeInEase, scaleUpValue,
               scaleUpDuration, scaleUpEase, titleText, audioContainer, backgroundMusic,
               clickButtonSound, showWrongIconSound, progressBar, startText, startTextObj,
               levelQuoteText, levelQuoteObj, backButton, hintButton, skipButton,
               boosterTimerButton, boosterIcon, boosterAdsIcon, hintCounterText, boosterCounterText,
               boosterText, availableTimerButtonIcon, unavailableTimerButtonIcon,
               boosterTimerButtonIcon, availableTimerMaterial, unavailableTimerMaterial,
               boosterCounterGo, StartPlaying, ContinuePlaying, StopPlaying, ResetElapsedTime,
               SetStartText, SetQuoteText, OnShowHideUIToggleChangedHandler)
    KW_INJECT(UIPage, currencyRepository)

protected:
    engine::Task<> OnInit() override;
    engine::Task<> OnShow() override;
    engine::Task<> OnHide() override;

private:
    // The buttons' part of the page (UIPageGameplayButtons.cpp).
    void WireButtons();
    engine::Task<> ClickBackHandler();
    engine::Task<> ClickHintHandler();
    engine::Task<> ClickSkipHandler();
    void ClickBoosterTimerHandler();
    bool IsBoosterOwned() const;
    // The counters as the currencies stand, and their subscription while shown.
    void UpdateCounters();
    void SubscribeCurrencies();
    void UnsubscribeCurrencies();

    void LevelEndHandler();
    void ScaleUpWrongIcon();
    void ResetWrongIconScale();
    void SetNumberProgressionHandler(int number);
    void IncreaseProgressionHandler();
    void SetAndShowQuoteText(const std::string& text);
    void LocalizeTitleAndStartText();
    void SetTitle(const std::string& title);
    void ShowStartText();
    engine::Routine ShowStartTextRoutine();
    engine::Routine ShowQuoteText();
    engine::Task<> FadeOut();
    engine::Task<> FadeIn();
    void SetActive(const engine::Ref<engine::GameObject>& target, bool active, const char* field);

    // Won or lost: nothing but a new level runs the clock again.
    engine::Fresh<bool> levelEnded_;
    engine::Fresh<engine::ListenerId> languageSubscription_;
    engine::Fresh<engine::ListenerId> currencySubscription_;
};
