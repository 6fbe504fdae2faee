#include "game/interaction/SequenceTap.h"

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"

namespace Flow::Interaction {

namespace {

engine::Routine IEResetTap(float seconds, int& count) {
    co_yield engine::Resume::After(seconds);
    count = 0;
}

}  // namespace

void SequenceTap::OnFingerTapHandler(const engine::Finger& finger) {
    if (PickOwnCollider(finger) != Pick::Inside) return;
    currentTap += 1;
    if (currentTap < requiredTap) {
        resetTapCoroutine.Stop();
        // Owned by the node, so the reset still comes after the run ends but never after the
        // level (and the count it writes) is gone.
        resetTapCoroutine = engine::RoutineScheduler::Current().StartGlobal(
            IEResetTap(maxSecondBetweenTwoTap, currentTap), this);
        return;
    }
    isTapped = true;
}

engine::Task<> SequenceTap::OnDone(engine::CancellationToken) {
    PlaySound(audioName);
    return engine::Task<>::Completed();
}

}  // namespace Flow::Interaction
