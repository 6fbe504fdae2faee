#pragma once

#include "engine/assets/Reflection.h"
#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "engine/events/MessageBus.h"
#include "engine/events/WiredEvent.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/Text.h"
#include "game/mechanics/Node.h"

// A countdown on a text: a run shows the whole seconds left each frame (halves to the even
// neighbour) and completes once they have run out; a new run starts the count afresh.
// "StopCoolDown" stops the count where it is; the run then waits until its token ends it. At
// "LevelWin" it sends the share of time left.
//
// Its subscriptions belong to the node: dropped when it is disabled, and in any case when it is
// destroyed, so a node that was never enabled does not outlive its level on the bus.
class WaitSecondsAndSetToText : public Node {
public:
    // Raised each counting frame with the share of time left.
    engine::WiredEvent<float> onUpdateSecondPercentage;
    // Editor-set.
    engine::Ref<engine::Text> text;
    float seconds = 0;
    // Run-time.
    engine::Fresh<bool> isCompleted;
    // The seconds left (the name as the levels know it).
    engine::Fresh<float> eslapedTime;
    engine::Fresh<engine::RoutineHandle> countDownCoroutine;

    void StopCoolDownHandler();
    void LevelWinHandler();
    bool IsCompleted() const { return isCompleted; }
    engine::Routine CountDown();

    void OnDisable() override;

    KW_REFLECT(WaitSecondsAndSetToText, Node, onUpdateSecondPercentage, text, seconds)

protected:
    engine::Task<> OnInit(engine::CancellationToken token) override;
    engine::Task<> OnBeginRun(engine::CancellationToken token) override;
    engine::Task<> OnRunning(engine::CancellationToken token) override;

private:
    engine::Fresh<engine::ListenerId> stopListener_;
    engine::Fresh<engine::ListenerId> winListener_;
};
