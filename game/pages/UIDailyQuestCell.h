#pragma once
// One row of the daily quest page: the quest's picture and description, its progress bar, what
// the current step pays, and the claim button while the step waits to be claimed. Bound once to
// its quest; while the page is shown it redraws at every increase of the quest.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Event.h"
#include "game/dailyquest/Quest.h"
#include "game/ui/UIProgressBar.h"

class UIDailyQuestCell : public engine::Behaviour {
public:
    static constexpr const char* RewardAmountFormat = "x{0}";
    static constexpr const char* ClickButtonSfx = "ClickButton";
    static constexpr const char* CollectPointsSfxKey = "CollectPoints";

    // Editor-set.
    engine::Ref<engine::Button> claimButton;
    std::vector<engine::Ref<engine::Image>> rewardIcons;
    std::vector<engine::Ref<engine::Text>> rewardAmounts;
    engine::Ref<engine::Image> questIcon;
    engine::Ref<engine::Text> questDescription;
    engine::Ref<UIProgressBar> progressBar;
    std::vector<engine::Ref<engine::GameObject>> claimedGameObjects;
    std::vector<engine::Ref<engine::GameObject>> uncompletedGameObjects;

    // Run time.
    engine::Fresh<std::shared_ptr<Quest>> quest;
    // The localized description, "{0}" standing for the step's requirement.
    engine::Fresh<std::string> questDescriptionValue;
    engine::Fresh<bool> isShown;
    // The slide to the cell's slot; a new slide kills the last.
    engine::Fresh<engine::Tween> moveTween;
    // After a claim that paid.
    Event<> OnClaimed;

    // Binds the cell to its quest, once.
    void Init(std::shared_ptr<Quest> shownQuest);
    void Show();
    void Hide();
    bool IsCompleted() const;
    bool IsClaimed() const;
    bool IsCompletedCurrentStep() const;
    // Draws the cell at `siblingIndex` and slides it to the local height `y`.
    void MoveTo(float y, int siblingIndex, float duration, engine::Ease ease);

    // The claim button's click.
    void ClaimHandler();

    KW_REFLECT(UIDailyQuestCell, engine::Behaviour, claimButton, rewardIcons, rewardAmounts,
               questIcon, questDescription, progressBar, claimedGameObjects, uncompletedGameObjects)

private:
    void RefreshDescriptionValue();
    void RefreshDescription();
    void RefreshQuestIcon();
    void RefreshProgressBarMax();
    void RefreshProgressBar();
    // The current step's reward: its picture and amount.
    void RefreshReward();
    void RefreshState();
    // Everything a claim or an increase changes.
    void RefreshAll();
};
