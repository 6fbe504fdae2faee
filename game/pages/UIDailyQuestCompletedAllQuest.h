#pragma once
// The bonus row under the daily quest page's cells: a bar of the day's completed quests, the
// bonus it pays and a claim button once every quest is complete. Paid once a quest day; the
// claim is remembered under "IsClaimedAllQuests", which a new quest day deletes.

#include <memory>
#include <vector>

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Event.h"
#include "game/core/ICurrencyRepository.h"
#include "game/core/IDependency.h"
#include "game/core/ISaver.h"
#include "game/dailyquest/IQuestReward.h"
#include "game/dailyquest/Quest.h"
#include "game/ui/UIProgressBar.h"

class UIDailyQuestCompletedAllQuest : public engine::Behaviour,
                                      public IDependency<ICurrencyRepository> {
public:
    static constexpr const char* RewardAmountFormat = "x{0}";
    static constexpr const char* ClickButtonSfx = "ClickButton";
    static constexpr const char* CollectPointsSfxKey = "CollectPoints";

    // Editor-set.
    engine::Ref<engine::Button> claimButton;
    std::vector<engine::Ref<engine::Image>> rewardIcons;
    std::vector<engine::Ref<engine::Text>> rewardAmounts;
    engine::Ref<UIProgressBar> progressBar;
    std::shared_ptr<IQuestReward> questReward;
    std::vector<engine::Ref<engine::GameObject>> claimedGameObjects;
    std::vector<engine::Ref<engine::GameObject>> uncompletedGameObjects;

    // Run time.
    engine::Fresh<std::vector<std::shared_ptr<Quest>>> chosenQuests;
    engine::Fresh<bool> isClaimed;
    // After the claim, its key written and the reward committed.
    Event<> OnClaimed;

    void SetDependency(std::shared_ptr<ICurrencyRepository> currencyRepository) override;
    // The day's quests; reads the claim through `store` (the page's saver).
    void Init(std::vector<std::shared_ptr<Quest>> quests, std::shared_ptr<ISaver> store);
    void Show();
    // Every chosen quest is complete (true for none).
    bool IsCompleted() const;
    bool IsClaimed() const { return isClaimed; }
    int GetNumberOfCompletedQuest() const;

    // The claim button's click.
    void ClaimHandler();
    // Pays once: true when it paid.
    bool TryClaimReward();

    KW_REFLECT(UIDailyQuestCompletedAllQuest, engine::Behaviour, claimButton, rewardIcons,
               rewardAmounts, progressBar, questReward, claimedGameObjects, uncompletedGameObjects)

private:
    void RefreshReward();
    void RefreshState();

    engine::Fresh<std::shared_ptr<ISaver>> saver_;
    engine::Fresh<bool> bound_;
};
