/*
 * Binds one quest to its row on the quest page. Init must come first, since the other refreshes
 * and queries dereference the quest; it subscribes to language, progress and step events and draws
 * the parts that do not depend on being shown. Show then draws the bar and the state, and from
 * there progress events redraw the row until Hide. A claim goes through the quest itself, and the
 * row is redrawn from what the quest then reports.
 */
#include "game/pages/UIDailyQuestCell.h"

#include "engine/core/Transform.h"
#include "engine/data/Format.h"
#include "engine/tween/Tweens.h"
#include "game/core/ServiceLocator.h"
#include "game/pages/PageActions.h"
#include "game/pages/QuestRewardDisplay.h"
#include "game/pages/UIPageCurrencyEffect.h"
#include "game/services/ILocalizationService.h"
#include "game/ui/UIManager.h"

void UIDailyQuestCell::Init(std::shared_ptr<Quest> shownQuest) {
    quest = std::move(shownQuest);
    ServiceLocator::Get<ILocalizationService>()->OnLanguageChanged().Add(
        [this] {
            RefreshDescriptionValue();
            RefreshDescription();
        },
        this);
    quest->OnIncreasedProgress.Add(
        [this] {
            // Progress made while hidden is not drawn; Show catches up by reading the bar and
            // state again.
            if (isShown) RefreshAll();
        },
        this);
    // A new step can require a different amount. This runs even while hidden, because Show sets
    // the bar's value but not its maximum.
    quest->OnGoToNextStep.Add([this] { RefreshProgressBarMax(); }, this);
    PageActions::OnClick(*this, claimButton, "claimButton", [this] { ClaimHandler(); });
    RefreshDescriptionValue();
    RefreshDescription();
    RefreshQuestIcon();
    RefreshProgressBarMax();
    RefreshReward();
}

void UIDailyQuestCell::Show() {
    isShown = true;
    RefreshProgressBar();
    RefreshState();
}

void UIDailyQuestCell::Hide() {
    isShown = false;
}

bool UIDailyQuestCell::IsCompleted() const {
    return quest->GetProgression()->IsCompleted();
}
bool UIDailyQuestCell::IsClaimed() const {
    return quest->GetProgression()->IsClaimed();
}
bool UIDailyQuestCell::IsCompletedCurrentStep() const {
    return quest->GetProgression()->IsCompletedCurrentStep();
}

void UIDailyQuestCell::MoveTo(float y, int siblingIndex, float duration, engine::Ease ease) {
    // The sibling order changes at once, while the height takes the whole duration to follow.
    transform()->SetSiblingIndex(siblingIndex);
    // Two slides at once would fight over the height and the older one would end the newer.
    moveTween.Kill();
    moveTween = engine::Tweens::MoveLocalY(*transform(), y, duration).SetEase(ease);
}

void UIDailyQuestCell::ClaimHandler() {
    PageActions::PlayClick(ClickButtonSfx);
    // Taken before the claim, so the fly-in uses the currency of the step being paid even if
    // claiming changes what the quest offers next.
    std::shared_ptr<IQuestReward> reward = quest->GetReward();
    if (quest->TryClaimReward()) {
        OnClaimed.Invoke();
        PageActions::PlayClick(CollectPointsSfxKey);
        UIManager::Instance->GetPage<UIPageCurrencyEffect>()->MakeEffect(reward->GetCurrencyType());
    }
    // Runs after a refused claim too, so the row shows the quest's actual state either way.
    RefreshAll();
}

void UIDailyQuestCell::RefreshAll() {
    RefreshReward();
    RefreshProgressBar();
    RefreshDescription();
    RefreshState();
}

// Keeps the translated template with its placeholder unfilled, so a progress refresh only formats
// it again and a language change must call this before RefreshDescription.
void UIDailyQuestCell::RefreshDescriptionValue() {
    questDescriptionValue =
        ServiceLocator::Get<ILocalizationService>()->Localize(quest->GetDescriptionId());
}

// With a required value of 5, a template such as "Win {0} levels" reads "Win 5 levels".
void UIDailyQuestCell::RefreshDescription() {
    // A translation's stray brace shows as it stands rather than failing the page.
    if (questDescription)
        questDescription->SetText(
            engine::FormatSafe(static_cast<const std::string&>(questDescriptionValue),
                               quest->GetProgression()->GetRequiredValue()));
}

void UIDailyQuestCell::RefreshQuestIcon() {
    if (questIcon) questIcon->sprite = quest->GetQuestIcon();
}

void UIDailyQuestCell::RefreshProgressBarMax() {
    if (progressBar) progressBar->SetMaxValue(quest->GetProgression()->GetRequiredValue());
}

void UIDailyQuestCell::RefreshProgressBar() {
    if (progressBar) progressBar->SetValue(quest->GetProgression()->GetCurrentValue());
}

void UIDailyQuestCell::RefreshReward() {
    QuestRewardDisplay::ShowReward(*quest->GetReward(), RewardAmountFormat, rewardIcons,
                                   rewardAmounts);
}

void UIDailyQuestCell::RefreshState() {
    const auto& progression = *quest->GetProgression();
    // The current step's completion decides here, not the whole quest's, so a quest with steps
    // still to come can offer its claim button.
    QuestRewardDisplay::ShowState(progression.IsCompletedCurrentStep(), progression.IsClaimed(),
                                  claimButton, claimedGameObjects, uncompletedGameObjects);
}
