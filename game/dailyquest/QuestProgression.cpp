/*
 * Counts a value up to the current step's requirement and tells when that step, and the whole
 * quest, is complete. Invokers raise the value, while Quest's claim announces completion and moves
 * the step on. Conditions have to be set first, since without them no step completes.
 */
#include "game/dailyquest/QuestProgression.h"

#include <algorithm>
#include <limits>

#include "game/core/Message.h"

int QuestProgression::Clamp(int step) const {
    return std::clamp(step, 0, std::max(0, Count() - 1));
}

int QuestProgression::Required(int step) const {
    if (step < 0 || step >= Count()) return std::numeric_limits<int>::max();
    return (*conditions)[step].numberOfRequirements;
}

bool QuestProgression::IsCompletedCurrentStep() const {
    return currentValue >= Required(currentStep);
}

bool QuestProgression::HasNextStep() const {
    return currentStep < Count() - 1;
}

bool QuestProgression::IsCompleted() const {
    return IsCompletedCurrentStep() && !HasNextStep();
}

void QuestProgression::IncreaseProgression() {
    // Only the last step stops the count. On an earlier step that waits for its claim the value
    // keeps rising.
    if (IsCompleted()) return;
    ++currentValue;
    onIncreasedValue_.Invoke();
}

void QuestProgression::GoToNextStep() {
    currentStep = Clamp(currentStep + 1);
}

void QuestProgression::ResetValueLastStep() {
    // Runs after GoToNextStep, so the step just paid is one back. With requirements 3 and 5, a
    // value of 4 becomes 1 and the surplus carries over.
    const int required = Required(Clamp(currentStep - 1));
    if (required != std::numeric_limits<int>::max()) currentValue -= required;
}

void QuestProgression::SetConditions(const std::vector<std::shared_ptr<IQuestCondition>>& list) {
    if (!conditions) {
        conditions.emplace();
        conditions->reserve(3);
    }
    for (const auto& entry : list)
        if (auto* condition = dynamic_cast<const QuestCondition*>(entry.get()))
            conditions->push_back(*condition);
}

void QuestProgression::CheckComplete() {
    if (!IsCompleted()) return;
    onCompleted_.Invoke();
    Messenger::Broadcast(Message::QuestCompleted);
}

void QuestProgression::Reset() {
    isClaimed = false;
    currentStep = 0;
    currentValue = 0;
}

void QuestProgression::ClearConditions() {
    if (conditions) conditions->clear();
}

void QuestProgression::HoldInRange() {
    currentStep = Clamp(currentStep);
    currentValue = std::max(0, currentValue);
}
