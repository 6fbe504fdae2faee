#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/assets/Reflection.h"
#include "engine/graphics/Sprite.h"
#include "game/core/Event.h"
#include "game/core/ICurrencyRepository.h"
#include "game/core/IDependency.h"
#include "game/core/LevelRepository.h"
#include "game/dailyquest/IQuestProgression.h"
#include "game/dailyquest/IQuestProgressionInvoker.h"
#include "game/dailyquest/IQuestReward.h"
#include "game/dailyquest/QuestFieldCodecs.h"

// One daily quest, made as an asset: its steps, what each pays, its progress and what advances
// it.
class Quest : public engine::DataAsset,
              public IDependency<ICurrencyRepository>,
              public IDependency<LevelRepository> {
public:
    // A fresh progression unless the asset names one.
    Quest();

    std::shared_ptr<engine::Sprite> icon;
    // A text with "{0}" for the current step's requirement.
    std::string descriptionId;
    // One per step, in step order.
    std::vector<std::shared_ptr<IQuestCondition>> conditions;
    // Step i pays rewards[i].
    std::vector<std::shared_ptr<IQuestReward>> rewards;
    std::shared_ptr<IQuestProgressionInvoker> invoker;
    std::shared_ptr<IQuestProgression> progression;

    // Each increase of the progression's value.
    Event<> OnIncreasedProgress;
    // A claim moved the quest on to its next step.
    Event<> OnGoToNextStep;

    // Takes the progression as the quest's own (a NullQuestProgression keeps the current one),
    // gives it the conditions and starts the invoker on it. A second call (a restored list, then
    // a fresh choice) only moves the quest and its invoker to a new progression: nothing is
    // appended or subscribed twice.
    void Init(std::shared_ptr<IQuestProgression> questProgression);
    // Pays the current step when it is complete and unpaid; true when something was paid.
    bool TryClaimReward();
    // The current step's reward; std::out_of_range when the list has none for it.
    std::shared_ptr<IQuestReward> GetReward() const;
    // Back to the start; the next Init builds the conditions anew.
    void ResetProgress();

    const std::shared_ptr<IQuestProgression>& GetProgression() const { return progression; }
    const std::string& GetDescriptionId() const { return descriptionId; }
    const std::shared_ptr<engine::Sprite>& GetQuestIcon() const { return icon; }

    // Hand the service on to the invoker (and, the currency table, to each reward) when it
    // takes one.
    void SetDependency(std::shared_ptr<ICurrencyRepository> currencyRepository) override;
    void SetDependency(std::shared_ptr<LevelRepository> levelRepository) override;

    KW_REFLECT(Quest, engine::DataAsset, icon, descriptionId, conditions, rewards, invoker,
               progression)

private:
    // The progression that holds this quest's conditions and its increase listener.
    std::shared_ptr<IQuestProgression> attached_;
    Event<>::Id increasedListener_{};
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
