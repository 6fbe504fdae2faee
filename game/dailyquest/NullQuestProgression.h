#pragma once

#include <memory>

#include "game/dailyquest/IQuestProgression.h"

// The progress that is none: handed to Quest::Init it means "keep the quest's own progression".
// It never changes and is never saved.
class NullQuestProgression : public IQuestProgression {
public:
    // The one shared instance, made on first use.
    static const std::shared_ptr<NullQuestProgression>& Instance();

    int GetCurrentStep() const override { return 0; }
    int GetCurrentValue() const override { return 0; }
    // Nothing is left to claim.
    bool IsClaimed() const override { return true; }
    void Reset() override {}
};
