#pragma once
// The head-up display over a running level, with the level clock. The clock counts scaled frame
// time while it plays; on reaching the limit it sends "TimeUp" once, stops, stops game time and
// shows the time-up page. Its messages are heard from initialisation on, shown or not.

#include <string>

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenNames.h"
#include "engine/ui/Text.h"
#include "game/ui/UIPage.h"
#include "game/ui/UIProgressBar.h"

class UIPageGameplay : public UIPage {
public:
    // Seconds a revive adds to the limit.
    static constexpr float ReviveTime = 60;
    // How long a quote stays up.
    static constexpr float QuoteShowTime = 5;

    // Editor-set.
    engine::Ref<engine::Transform> wrongIcon;
    engine::Vector3 scaleUpValue = engine::Vector3::one();
    float scaleUpDuration = 0;
    engine::Ease scaleUpEase = engine::Ease::Linear;
    std::string showWrongIconSound;
    // The level's item counter.
    engine::Ref<UIProgressBar> progressBar;
    engine::Ref<engine::GameObject> startTextObj;
    engine::Ref<engine::Text> levelQuoteText;
    engine::Ref<engine::GameObject> levelQuoteObj;

    // Set by the level road before each level.
    std::string currentLevelId;
    // The limit, in seconds.
    float playingTime = 0;
    // Scaled seconds counted since StartPlaying.
    float elapsedTime = 0;
    bool isPlaying = false;

    engine::Tween scaleUpTween;
    engine::RoutineHandle showQuoteTextCoroutine;

    void SetCurrentLevelId(const std::string& id) { currentLevelId = id; }
    void SetPlayingTime(float seconds) { playingTime = seconds; }
    // From 0.
    void StartPlaying();
    // From where the clock stopped.
    void ContinuePlaying() { isPlaying = true; }
    // Runs on with ReviveTime more seconds.
    void Revive();
    // The share of the limit used: elapsedTime / playingTime (not a number when both are 0).
    float GetPassedTimePercentage() const { return elapsedTime / playingTime; }

    // The clock step.
    void Update() override;

    KW_REFLECT(UIPageGameplay, UIPage, wrongIcon, scaleUpValue, scaleUpDuration, scaleUpEase,
               showWrongIconSound, progressBar, startTextObj, levelQuoteText, levelQuoteObj,
               StartPlaying, ContinuePlaying)

protected:
    engine::Task<> OnInit() override;

private:
    void StopPlaying() { isPlaying = false; }
    void ScaleUpWrongIcon();
    void SetNumberProgressionHandler(int number);
    void IncreaseProgressionHandler();
    void SetAndShowQuoteText(const std::string& text);
    engine::Routine ShowQuoteText();
    void SetActive(const engine::Ref<engine::GameObject>& target, bool active, const char* field);
};
