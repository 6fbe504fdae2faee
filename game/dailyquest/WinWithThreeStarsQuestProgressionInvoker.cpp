#include "game/dailyquest/WinWithThreeStarsQuestProgressionInvoker.h"

#include "game/core/Message.h"

void WinWithThreeStarsQuestProgressionInvoker::Init(
    std::shared_ptr<IQuestProgression> questProgression) {
    progression = std::move(questProgression);
    std::weak_ptr<int> alive = alive_;
    Messenger::AddListener(Message::LevelLose, [this, alive] {
        if (!alive.expired()) LevelLoseHandler();
    });
}

void WinWithThreeStarsQuestProgressionInvoker::LevelLoseHandler() {
    if (progression) progression->Reset();
}
