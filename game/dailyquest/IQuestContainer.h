#pragma once
// The daily quests as the game flow and the pages see them.

#include <memory>
#include <vector>

#include "game/dailyquest/IQuestProgression.h"

class Quest;

class IQuestContainer {
public:
    virtual ~IQuestContainer() = default;

    // A new list with each quest's progression, in container order.
    virtual std::vector<std::shared_ptr<IQuestProgression>> GetProgressions() const = 0;
    // Draws `count` different quests for the day and starts every quest afresh.
    virtual void ChooseAndInitRandomQuests(int count) = 0;
    // Throws std::out_of_range outside the list.
    virtual std::shared_ptr<Quest> GetQuestByIndex(int index) const = 0;
    // -1 when the quest is not listed.
    virtual int IndexOf(const std::shared_ptr<Quest>& quest) const = 0;
    virtual void AddQuest(std::shared_ptr<Quest> quest) = 0;
    virtual void RemoveQuest(const std::shared_ptr<Quest>& quest) = 0;
    // The day's quests, the list itself.
    virtual std::vector<std::shared_ptr<Quest>>& GetChosenQuests() = 0;
};
