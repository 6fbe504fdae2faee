#pragma once

#include "engine/data/JsonMembers.h"

// One step of a quest. Only QuestCondition entries count; the interface marks the list's kind.
class IQuestCondition {
public:
    virtual ~IQuestCondition() = default;
};

class QuestCondition : public IQuestCondition {
public:
    // The progress value at which the step is complete.
    int numberOfRequirements = 0;

    static void DescribeJson(engine::JsonMembers<QuestCondition>& m) {
        m.Field("numberOfRequirements", &QuestCondition::numberOfRequirements);
    }
};
