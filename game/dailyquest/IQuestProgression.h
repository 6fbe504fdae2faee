#pragma once
// The progress of one quest: which step it is on, how far that step has come and whether the
// step's reward has been paid. Saved under "DailyQuestProgress" with "$type" naming the class,
// since the list holds the interface.

#include <memory>
#include <vector>

#include "game/core/Event.h"
#include "game/dailyquest/QuestCondition.h"

class IQuestProgression {
public:
    virtual ~IQuestProgression() = default;

    // Raised when a claim finds the last step complete.
    virtual Event<>& OnCompleted() = 0;
    // Raised by every increase that changed the value.
    virtual Event<>& OnIncreasedValue() = 0;

    virtual bool IsCompletedCurrentStep() const = 0;
    // One more towards the current step; nothing once the whole quest is complete.
    virtual void IncreaseProgression() = 0;
    virtual void GoToNextStep() = 0;
    virtual int GetCurrentStep() const = 0;
    // Appends the conditions (QuestCondition entries only) to the ones held.
    virtual void SetConditions(const std::vector<std::shared_ptr<IQuestCondition>>& list) = 0;
    virtual void SetIsClaimed(bool claimed) = 0;
    virtual bool HasNextStep() const = 0;
    virtual bool IsClaimed() const = 0;
    // Back to step 0, value 0, unclaimed; the conditions stay.
    virtual void Reset() = 0;
    virtual int GetCurrentValue() const = 0;
    virtual int GetRequiredValue() const = 0;
    // Takes the requirement of the step just left off the value: the surplus carries over.
    virtual void ResetValueLastStep() = 0;
    // On a complete last step: OnCompleted, then "QuestCompleted" on the bus.
    virtual void CheckComplete() = 0;
    // The last step's requirement is met, claimed or not.
    virtual bool IsCompleted() const = 0;
};
