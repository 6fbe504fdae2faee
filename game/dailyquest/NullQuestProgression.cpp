/*
 * A function-local static builds the one object on the first call, safely across threads.
 */
#include "game/dailyquest/NullQuestProgression.h"

const std::shared_ptr<NullQuestProgression>& NullQuestProgression::Instance() {
    static const std::shared_ptr<NullQuestProgression> instance =
        std::make_shared<NullQuestProgression>();
    return instance;
}
