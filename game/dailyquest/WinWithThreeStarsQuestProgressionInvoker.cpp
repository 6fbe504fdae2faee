/*
 * Turns star claims and lost levels into progress or a reset.
 */
#include "game/dailyquest/WinWithThreeStarsQuestProgressionInvoker.h"

#include "game/core/Message.h"

void WinWithThreeStarsQuestProgressionInvoker::Listen() {
    Messenger::AddListener(Message::ClaimedStars, Guarded([this](int stars) {
                               // Reset clears the step and the claimed mark as well as the value,
                               // so results of 3, 3 and 2 stars end at 0.
                               if (stars >= NumberOfStars)
                                   progression->IncreaseProgression();
                               else
                                   progression->Reset();
                           }));
    Messenger::AddListener(Message::LevelLose, Guarded([this] { progression->Reset(); }));
}
