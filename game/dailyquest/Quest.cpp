#include "game/dailyquest/Quest.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "game/dailyquest/NullQuestProgression.h"
#include "game/dailyquest/QuestProgression.h"

Quest::Quest() : progression(std::make_shared<QuestProgression>()) {}

void Quest::Init(std::shared_ptr<IQuestProgression> questProgression) {
    if (!std::dynamic_pointer_cast<NullQuestProgression>(questProgression))
        progression = std::move(questProgression);
    // A missing progression (a null in the saved list or in the asset) would leave the quest
    // with nothing to count on and nothing to save: it starts afresh instead.
    if (!progression) progression = std::make_shared<QuestProgression>();
    if (progression != attached_) {
        if (attached_) attached_->OnIncreasedValue().Remove(increasedListener_);
        progression->SetConditions(conditions);
        if (auto* saved = dynamic_cast<QuestProgression*>(progression.get())) saved->HoldInRange();
        std::weak_ptr<int> alive = alive_;
        increasedListener_ = progression->OnIncreasedValue().Add([this, alive] {
            if (!alive.expired()) OnIncreasedProgress.Invoke();
        });
        attached_ = progression;
    }
    if (!invoker) {
        // Quests of unfinished data have none; a player can do nothing about it, a developer
        // asks for debug lines.
        engine::Log::Debug("Quest " + name + " has no invoker: it never advances");
        return;
    }
    invoker->Init(progression);
}

bool Quest::TryClaimReward() {
    if (!progression->IsCompletedCurrentStep() || progression->IsClaimed()) return false;
    GetReward()->Claim();
    progression->SetIsClaimed(true);
    progression->CheckComplete();
    if (!progression->HasNextStep()) return true;
    progression->GoToNextStep();
    progression->SetIsClaimed(false);
    progression->ResetValueLastStep();
    OnGoToNextStep.Invoke();
    return true;
}

std::shared_ptr<IQuestReward> Quest::GetReward() const {
    const int step = progression->GetCurrentStep();
    if (step < 0 || step >= static_cast<int>(rewards.size()) || !rewards[step])
        throw std::out_of_range("Quest " + name + " has no reward for step " +
                                std::to_string(step));
    return rewards[step];
}

void Quest::ResetProgress() {
    progression->Reset();
    if (auto* saved = dynamic_cast<QuestProgression*>(progression.get())) saved->ClearConditions();
    // The list stays, emptied: the next Init fills it once.
    if (attached_ == progression) {
        attached_->OnIncreasedValue().Remove(increasedListener_);
        attached_.reset();
    }
}

void Quest::SetDependency(std::shared_ptr<ICurrencyRepository> currencyRepository) {
    if (auto* dependent = dynamic_cast<IDependency<ICurrencyRepository>*>(invoker.get()))
        dependent->SetDependency(currencyRepository);
    for (const auto& reward : rewards)
        if (auto* dependent = dynamic_cast<IDependency<ICurrencyRepository>*>(reward.get()))
            dependent->SetDependency(currencyRepository);
}

void Quest::SetDependency(std::shared_ptr<LevelRepository> levelRepository) {
    if (auto* dependent = dynamic_cast<IDependency<LevelRepository>*>(invoker.get()))
        dependent->SetDependency(std::move(levelRepository));
}
