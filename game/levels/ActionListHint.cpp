/*
 * Starts hint nodes as tasks that nobody waits for, all under one token that is cancelled on
 * destruction. Removed indexes are looked up when a hint is requested, so removing one does not
 * stop it if it is already playing.
 */
#include "game/levels/ActionListHint.h"

#include <algorithm>
#include <memory>

void ActionListHint::Init() {
    InitNodes().Forget();
}

engine::Task<> ActionListHint::InitNodes() {
    for (size_t i = 0; i < hintNodes.size(); ++i) co_await hintNodes[i]->Init(cts.Token());
}

// A missing node fails the flow like a failing run: nobody waits, so it goes to the log.
engine::Task<> ActionListHint::RunNode(size_t index) {
    co_await hintNodes[index]->Run(cts.Token());
}

void ActionListHint::RemoveHint(int index) {
    removedHintIndexes.push_back(index);
}

bool ActionListHint::IsRemoved(size_t index) const {
    // A stored index that is negative or past the last node simply matches nothing.
    return std::find(removedHintIndexes.begin(), removedHintIndexes.end(),
                     static_cast<int>(index)) != removedHintIndexes.end();
}

void ActionListHint::GetNextHint() {
    for (size_t i = 0; i < hintNodes.size(); ++i) {
        if (IsRemoved(i)) continue;
        RunNode(i).Forget();
        return;
    }
}

void ActionListHint::GetAnswer() {
    for (size_t i = 0; i < hintNodes.size(); ++i)
        if (!IsRemoved(i)) RunNode(i).Forget();
}

void ActionListHint::OnDestroy() {
    cts.Cancel();
}
