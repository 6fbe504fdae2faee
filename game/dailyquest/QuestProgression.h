#pragma once

#include "engine/data/JsonMembers.h"
#include "game/dailyquest/IQuestProgression.h"

// The progress of a quest as it is saved: the three members below and nothing else.
class QuestProgression : public IQuestProgression {
public:
    int currentStep = 0;
    int currentValue = 0;
    bool isClaimed = false;

    int GetCurrentStep() const override { return currentStep; }
    int GetCurrentValue() const override { return currentValue; }
    bool IsClaimed() const override { return isClaimed; }
    void Reset() override;

    static void DescribeJson(engine::JsonMembers<QuestProgression>& m) {
        m.Field("currentStep", &QuestProgression::currentStep)
            .Field("currentValue", &QuestProgression::currentValue)
            .Field("isClaimed", &QuestProgression::isClaimed);
    }
};
