#include "game/dailyquest/QuestProgression.h"

void QuestProgression::Reset() {
    isClaimed = false;
    currentStep = 0;
    currentValue = 0;
}
