#include "game/mechanics/HoldTransformInArea.h"

#include "engine/async/Waits.h"
#include "engine/core/Time.h"
#include "game/core/EditorReference.h"
#include "game/mechanics/WaitNodes.h"

engine::Task<> HoldTransformInArea::OnBeginRun(engine::CancellationToken token) {
    co_await Node::OnBeginRun(token);
    elapsedTime = 0.0f;
    isRunning = true;
}

engine::Task<> HoldTransformInArea::OnRunning(engine::CancellationToken token) {
    // The count runs in Update, where a missing reference would only be logged each frame and the
    // run would wait for ever.
    RequireReference(*this, target.alive(), "target");
    RequireReference(*this, area.alive(), "area");
    co_await engine::WaitUntil([this] { return IsEnoughTime(); }, engine::PollStage::EndOfFrame,
                               token);
}

engine::Task<> HoldTransformInArea::OnEndRun(engine::CancellationToken token) {
    co_await Node::OnEndRun(token);
    isRunning = false;
}

bool HoldTransformInArea::IsInArea() const {
    return Flow::Wait::IsTargetInArea(*this, target, area, ignoreInactiveTarget);
}

void HoldTransformInArea::Update() {
    // Without its references the run has failed already, saying so once.
    if (!isRunning || !target.alive() || !area.alive()) return;
    if (IsInArea())
        elapsedTime = elapsedTime + engine::Time::deltaTime();
    else if (resetWhenOutOfArea)
        elapsedTime = 0.0f;
}
