#pragma once

#include "engine/data/JsonMembers.h"
#include "game/dailyquest/QuestInvoker.h"

// Counts three-star wins in a row: a win with fewer stars or a lost level sends its quest back
// to the start.
class WinWithThreeStarsQuestProgressionInvoker : public QuestInvoker {
public:
    static constexpr int NumberOfStars = 3;

    // Nothing of it is set in files but its class.
    static void DescribeJson(engine::JsonMembers<WinWithThreeStarsQuestProgressionInvoker>&) {}

private:
    void Listen() override;
};
