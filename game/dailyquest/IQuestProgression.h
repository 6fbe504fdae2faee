#pragma once
// The saved progress of one quest: which step it is on, how far that step has come and whether
// the step's reward has been paid. Saved under "DailyQuestProgress" with "$type" naming the
// class, since the list holds the interface.

class IQuestProgression {
public:
    virtual ~IQuestProgression() = default;

    virtual int GetCurrentStep() const = 0;
    virtual int GetCurrentValue() const = 0;
    virtual bool IsClaimed() const = 0;
    // Back to step 0, value 0, unclaimed.
    virtual void Reset() = 0;
};
