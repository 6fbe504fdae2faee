#include "game/dailyquest/Quest.h"

#include "engine/core/Log.h"
#include "game/dailyquest/NullQuestProgression.h"
#include "game/dailyquest/QuestProgression.h"

Quest::Quest() : progression(std::make_shared<QuestProgression>()) {}

void Quest::Init(std::shared_ptr<IQuestProgression> questProgression) {
    if (!std::dynamic_pointer_cast<NullQuestProgression>(questProgression))
        progression = std::move(questProgression);
    // A missing progression (a null in the saved list or in the asset) would leave the quest
    // with nothing to count on and nothing to save: it starts afresh instead.
    if (!progression) progression = std::make_shared<QuestProgression>();
    if (!invoker) {
        // Quests of unfinished data have none; a player can do nothing about it, a developer
        // asks for debug lines.
        engine::Log::Debug("Quest " + name + " has no invoker: it never advances");
        return;
    }
    invoker->Init(progression);
}

void Quest::SetDependency(std::shared_ptr<ICurrencyRepository> currencyRepository) {
    if (auto* dependent = dynamic_cast<IDependency<ICurrencyRepository>*>(invoker.get()))
        dependent->SetDependency(std::move(currencyRepository));
}

void Quest::SetDependency(std::shared_ptr<LevelRepository> levelRepository) {
    if (auto* dependent = dynamic_cast<IDependency<LevelRepository>*>(invoker.get()))
        dependent->SetDependency(std::move(levelRepository));
}
