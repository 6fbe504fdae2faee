#pragma once

#include <optional>
#include <vector>

#include "engine/data/JsonMembers.h"
#include "game/dailyquest/IQuestProgression.h"

// The progress of a quest as it is saved: the three members below and nothing else.
class QuestProgression : public IQuestProgression {
public:
    int currentStep = 0;
    int currentValue = 0;
    bool isClaimed = false;
    // Built by SetConditions, not saved.
    std::optional<std::vector<QuestCondition>> conditions;

    Event<>& OnCompleted() override { return onCompleted_; }
    Event<>& OnIncreasedValue() override { return onIncreasedValue_; }

    bool IsCompletedCurrentStep() const override;
    void IncreaseProgression() override;
    void GoToNextStep() override;
    int GetCurrentStep() const override { return currentStep; }
    void SetConditions(const std::vector<std::shared_ptr<IQuestCondition>>& list) override;
    void SetIsClaimed(bool claimed) override { isClaimed = claimed; }
    bool HasNextStep() const override;
    bool IsClaimed() const override { return isClaimed; }
    void Reset() override;
    int GetCurrentValue() const override { return currentValue; }
    int GetRequiredValue() const override { return Required(currentStep); }
    void ResetValueLastStep() override;
    void CheckComplete() override;
    bool IsCompleted() const override;

    void SetProgression(int value) { currentValue = value; }
    // Empties the conditions when there are any, so that the next Init builds them once.
    void ClearConditions();
    // A saved text edited by hand may point past the last step or count below zero.
    void HoldInRange();

    static void DescribeJson(engine::JsonMembers<QuestProgression>& m) {
        m.Field("currentStep", &QuestProgression::currentStep)
            .Field("currentValue", &QuestProgression::currentValue)
            .Field("isClaimed", &QuestProgression::isClaimed);
    }

private:
    int Count() const { return conditions ? static_cast<int>(conditions->size()) : 0; }
    int Clamp(int step) const;
    // A step without a condition is never complete.
    int Required(int step) const;

    Event<> onCompleted_;
    Event<> onIncreasedValue_;
};
