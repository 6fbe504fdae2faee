#pragma once

#include <memory>

#include "engine/assets/DataAsset.h"
#include "engine/assets/Reflection.h"
#include "game/core/ICurrencyRepository.h"
#include "game/core/IDependency.h"
#include "game/core/LevelRepository.h"
#include "game/dailyquest/IQuestProgression.h"
#include "game/dailyquest/IQuestProgressionInvoker.h"
#include "game/dailyquest/QuestFieldCodecs.h"

// One daily quest, made as an asset: its progress and what advances it.
class Quest : public engine::DataAsset,
              public IDependency<ICurrencyRepository>,
              public IDependency<LevelRepository> {
public:
    // A fresh progression unless the asset names one.
    Quest();

    std::shared_ptr<IQuestProgressionInvoker> invoker;
    std::shared_ptr<IQuestProgression> progression;

    // Takes the progression as the quest's own (a NullQuestProgression keeps the current one)
    // and starts the invoker on it. Once per run of the game.
    void Init(std::shared_ptr<IQuestProgression> questProgression);
    const std::shared_ptr<IQuestProgression>& GetProgression() const { return progression; }

    // Hand the service on to the invoker when it takes one.
    void SetDependency(std::shared_ptr<ICurrencyRepository> currencyRepository) override;
    void SetDependency(std::shared_ptr<LevelRepository> levelRepository) override;

    KW_REFLECT(Quest, engine::DataAsset, invoker, progression)
};
