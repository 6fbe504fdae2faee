#pragma once

#include <memory>

#include "engine/data/JsonMembers.h"
#include "game/dailyquest/IQuestProgressionInvoker.h"

// Counts three-star wins in a row: a lost level sends its quest back to the start.
class WinWithThreeStarsQuestProgressionInvoker : public IQuestProgressionInvoker {
public:
    WinWithThreeStarsQuestProgressionInvoker() = default;
    // The bus listener points at this object.
    WinWithThreeStarsQuestProgressionInvoker(const WinWithThreeStarsQuestProgressionInvoker&) =
        delete;
    WinWithThreeStarsQuestProgressionInvoker& operator=(
        const WinWithThreeStarsQuestProgressionInvoker&) = delete;

    std::shared_ptr<IQuestProgression> progression;

    // Keeps the progression and listens to "LevelLose" for the rest of the run.
    void Init(std::shared_ptr<IQuestProgression> progression) override;

    // Nothing of it is set in files but its class.
    static void DescribeJson(engine::JsonMembers<WinWithThreeStarsQuestProgressionInvoker>&) {}

private:
    void LevelLoseHandler();
    // The listener lives on the bus after this object; it acts only while this lives.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
