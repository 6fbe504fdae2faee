#pragma once

#include <memory>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/assets/Reflection.h"
#include "game/core/ICurrencyRepository.h"
#include "game/core/IInjector.h"
#include "game/core/LevelRepository.h"
#include "game/dailyquest/IQuestContainer.h"
#include "game/dailyquest/Quest.h"

// Every daily quest of the game, made as an asset. A quest's position in `quests` is its
// identity in the saved lists, so the list only ever grows or shrinks at its end.
class DailyQuestContainer : public engine::DataAsset,
                            public IQuestContainer,
                            public IInjector<ICurrencyRepository>,
                            public IInjector<LevelRepository> {
public:
    std::vector<std::shared_ptr<Quest>> quests;
    // Replaced by each ChooseAndInitRandomQuests; not saved.
    std::vector<std::shared_ptr<Quest>> chosenQuests;

    // Quest i resumes from progression i, for every i below both counts; quests past the end of
    // the list (none saved yet, or the container has grown) start afresh, so every quest is
    // initialised once; progressions past the last quest are ignored.
    void Init(const std::vector<std::shared_ptr<IQuestProgression>>& progressions);

    std::vector<std::shared_ptr<IQuestProgression>> GetProgressions() const override;
    // Fails (std::invalid_argument) before choosing anything when there are fewer than `count`
    // quests.
    void ChooseAndInitRandomQuests(int count) override;
    std::shared_ptr<Quest> GetQuestByIndex(int index) const override;
    int IndexOf(const std::shared_ptr<Quest>& quest) const override;
    // Appended unless listed already.
    void AddQuest(std::shared_ptr<Quest> quest) override;
    void RemoveQuest(const std::shared_ptr<Quest>& quest) override;
    std::vector<std::shared_ptr<Quest>>& GetChosenQuests() override { return chosenQuests; }

    // Each passes the service to every quest, in container order.
    void Inject(std::shared_ptr<ICurrencyRepository> currencyRepository) override;
    void Inject(std::shared_ptr<LevelRepository> levelRepository) override;

    KW_REFLECT(DailyQuestContainer, engine::DataAsset, quests)
};
