#pragma once
// What advances a quest: listens to one kind of game event and moves the progression it was
// given.

#include <memory>

#include "game/dailyquest/IQuestProgression.h"

class IQuestProgressionInvoker {
public:
    virtual ~IQuestProgressionInvoker() = default;
    // Keeps the progression and starts listening; once per run of the game.
    virtual void Init(std::shared_ptr<IQuestProgression> progression) = 0;
};
