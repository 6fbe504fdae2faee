/*
 * Judges the carousels by comparing each middle id with the first one's. A mismatch ends the run
 * early, and so does an id already found, which brings neither reward nor wrong answer.
 */
#include "game/levels/CheckCorrectAnswerLevel039.h"

engine::Task<> CheckCorrectAnswerLevel039::OnInit(engine::CancellationToken token) {
    co_await Node::OnInit(token);
    for (engine::Ref<CenterScrollViewItem>& carousel : centerScrollViewItems) carousel->Validate();
    co_await correctAction->Init(token);
    if (wrongAction) co_await wrongAction->Init(token);
}

engine::Task<> CheckCorrectAnswerLevel039::OnRunning(engine::CancellationToken token) {
    if (centerScrollViewItems.empty()) co_return;
    expectedId = centerScrollViewItems.front()->GetIdOfCenter();
    for (engine::Ref<CenterScrollViewItem>& carousel : centerScrollViewItems) {
        if (carousel->GetIdOfCenter() == expectedId) continue;
        if (wrongAction) co_await wrongAction->Run(token);
        co_return;
    }
    if (correctAnswers.contains(expectedId)) co_return;
    // Ids count from 1 and places from 0: id 3 selects index 2.
    for (engine::Ref<TransformsList>& list : transformsLists) list->SetIndex(expectedId - 1);
    // Recorded before the reward is awaited, so the id already counts as found while the reward
    // plays.
    correctAnswers.insert(expectedId);
    co_await correctAction->Run(token);
    hint->RemoveHint(expectedId - 1);
}
