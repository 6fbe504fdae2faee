/*
 * Each node's run makes one call, on the object it references or on the gameplay page, and returns
 * without awaiting anything.
 */
#include "game/levels/HintNodes.h"

#include "game/pages/UIPageGameplay.h"
#include "game/ui/UIManager.h"

engine::Task<> InvokeHint::OnRunning(engine::CancellationToken) {
    hint->GetNextHint();
    co_return;
}

engine::Task<> RemoveListHint::OnRunning(engine::CancellationToken) {
    hint->RemoveHint(index);
    co_return;
}

engine::Task<> RemoveActionListHint::OnRunning(engine::CancellationToken) {
    hint->RemoveHint(indexToRemove);
    co_return;
}

engine::Task<> ContinueClockCounterOnGameplay::OnRunning(engine::CancellationToken) {
    // The page is looked up at run time, so the UIManager singleton must exist before this node
    // runs.
    UIManager::Instance->GetPage<UIPageGameplay>()->ContinuePlaying();
    co_return;
}

engine::Task<> SetUIProgressBarMaxValue::OnRunning(engine::CancellationToken) {
    progressBar->SetMaxValue(maxValue);
    co_return;
}
