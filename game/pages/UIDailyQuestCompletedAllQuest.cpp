/*
 * Ties the bonus row to a set of quests and a saver, then draws its bar, reward and claim state
 * from them. Init comes first, since Show and the claim read the quests, the claim flag and the
 * saver it stores. A click runs ClaimHandler, which pays through TryClaimReward while the flag is
 * unset, starts the currency effects only if that paid, and redraws the row either way.
 */
#include "game/pages/UIDailyQuestCompletedAllQuest.h"

#include <stdexcept>

#include "game/core/IRewardCommit.h"
#include "game/core/PlayerPrefsKey.h"
#include "game/pages/PageActions.h"
#include "game/pages/QuestRewardDisplay.h"
#include "game/pages/UIPageCurrencyEffect.h"
#include "game/ui/UIManager.h"

void UIDailyQuestCompletedAllQuest::SetDependency(
    std::shared_ptr<ICurrencyRepository> currencyRepository) {
    // The cast finds out whether this reward takes the repository at all; with no reward set it
    // casts null, yields null and nothing happens.
    if (auto* dependent = dynamic_cast<IDependency<ICurrencyRepository>*>(questReward.get()))
        dependent->SetDependency(std::move(currencyRepository));
}

void UIDailyQuestCompletedAllQuest::Init(std::vector<std::shared_ptr<Quest>> quests,
                                         std::shared_ptr<ISaver> store) {
    if (!store) throw std::invalid_argument("UIDailyQuestCompletedAllQuest: no saver");
    chosenQuests = std::move(quests);
    saver_ = std::move(store);
    // The presence of the key alone marks the claim, which is why TryClaimReward can save the
    // value 0 under it.
    isClaimed = saver_->Has(PlayerPrefsKey::IsClaimedAllQuests);
    // A repeated Init takes the new quests but must not add a second listener, which would run
    // ClaimHandler twice per click.
    if (!bound_) {
        bound_ = true;
        PageActions::OnClick(*this, claimButton, "claimButton", [this] { ClaimHandler(); });
    }
    if (progressBar) progressBar->SetMaxValue(static_cast<int>(chosenQuests.size()));
    RefreshReward();
}

void UIDailyQuestCompletedAllQuest::Show() {
    if (progressBar) progressBar->SetValue(GetNumberOfCompletedQuest());
    RefreshState();
}

bool UIDailyQuestCompletedAllQuest::IsCompleted() const {
    for (const auto& quest : chosenQuests)
        if (!quest->GetProgression()->IsCompleted()) return false;
    return true;
}

int UIDailyQuestCompletedAllQuest::GetNumberOfCompletedQuest() const {
    int n = 0;
    for (const auto& quest : chosenQuests) {
        const auto& p = *quest->GetProgression();
        // A quest counts once its last step is met: with step 1 of 3 met it still has a next step
        // and adds nothing.
        if (p.IsCompletedCurrentStep() && !p.HasNextStep()) ++n;
    }
    return n;
}

void UIDailyQuestCompletedAllQuest::ClaimHandler() {
    PageActions::PlayClick(ClickButtonSfx);
    PageActions::PlayClick(CollectPointsSfxKey);
    if (TryClaimReward()) {
        auto* effect = UIManager::Instance->GetPage<UIPageCurrencyEffect>();
        effect->MakeBoosterEffect();
        effect->MakeHintEffect();
    }
    RefreshReward();
    if (progressBar) {
        progressBar->SetMaxValue(static_cast<int>(chosenQuests.size()));
        progressBar->SetValue(GetNumberOfCompletedQuest());
    }
    RefreshState();
}

bool UIDailyQuestCompletedAllQuest::TryClaimReward() {
    if (isClaimed) return false;
    if (!questReward) throw std::invalid_argument("UIDailyQuestCompletedAllQuest: no bonus reward");
    // Set before paying, so a call made from within Claim or an OnClaimed listener returns false
    // instead of paying again.
    isClaimed = true;
    questReward->Claim();
    saver_->Save(std::string(PlayerPrefsKey::IsClaimedAllQuests), 0);
    // The flag alone must never reach the store: the hints go with it, in one flush.
    IRewardCommit::Commit();
    OnClaimed.Invoke();
    return true;
}

void UIDailyQuestCompletedAllQuest::RefreshReward() {
    if (questReward)
        QuestRewardDisplay::ShowReward(*questReward, RewardAmountFormat, rewardIcons,
                                       rewardAmounts);
}

void UIDailyQuestCompletedAllQuest::RefreshState() {
    QuestRewardDisplay::ShowState(IsCompleted(), isClaimed, claimButton, claimedGameObjects,
                                  uncompletedGameObjects);
}
