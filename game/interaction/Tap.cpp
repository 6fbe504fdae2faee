/*
 * Turns a picked tap into the completion flag and a sound.
 */
#include "game/interaction/Tap.h"

namespace Flow::Interaction {

void Tap::OnFingerTapHandler(const engine::Finger& finger) {
    Pick pick = PickOwnCollider(finger);
    // Leaves early so that only a tap that picked the target can write the flag.
    if (pick == Pick::Missed) return;
    isTapped = pick == Pick::Inside;
    if (isTapped) PlaySound(audioName);
}

engine::Task<> Tap::OnBeginRun(engine::CancellationToken token) {
    co_await GestureNode::OnBeginRun(token);
    isTapped = false;
}

}  // namespace Flow::Interaction
