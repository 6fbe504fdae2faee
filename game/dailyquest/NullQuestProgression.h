#pragma once

#include <memory>

#include "game/dailyquest/IQuestProgression.h"

// The progress that is none: handed to Quest::Init it means "keep the quest's own progression".
// It never changes and is never saved.
class NullQuestProgression : public IQuestProgression {
public:
    // The one shared instance, made on first use.
    static const std::shared_ptr<NullQuestProgression>& Instance();

    // They take listeners and never raise.
    Event<>& OnCompleted() override { return onCompleted_; }
    Event<>& OnIncreasedValue() override { return onIncreasedValue_; }

    bool IsCompletedCurrentStep() const override { return false; }
    void IncreaseProgression() override {}
    void GoToNextStep() override {}
    int GetCurrentStep() const override { return 0; }
    void SetConditions(const std::vector<std::shared_ptr<IQuestCondition>>&) override {}
    void SetIsClaimed(bool) override {}
    bool HasNextStep() const override { return false; }
    // Nothing is left to claim.
    bool IsClaimed() const override { return true; }
    void Reset() override {}
    int GetCurrentValue() const override { return 0; }
    int GetRequiredValue() const override { return 0; }
    void ResetValueLastStep() override {}
    void CheckComplete() override {}
    bool IsCompleted() const override { return false; }

private:
    Event<> onCompleted_;
    Event<> onIncreasedValue_;
};
