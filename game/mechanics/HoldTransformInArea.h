#pragma once

#include "engine/assets/Reflection.h"
#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "game/mechanics/Node.h"

// Waits until the target has spent `holdDuration` of scaled time in the area during the run: in
// all, or in one unbroken stay with resetWhenOutOfArea. The time is counted in the node's own
// per-frame update, so a node whose object is switched off counts nothing; the run looks at the
// sum at the very end of each frame, after everything that may move the target.
class HoldTransformInArea : public Node {
public:
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Collider2D> area;
    float holdDuration = 0;
    bool ignoreInactiveTarget = false;
    bool resetWhenOutOfArea = false;

    void Update() override;

    float ElapsedTime() const { return elapsedTime; }

    KW_REFLECT(HoldTransformInArea, Node, target, area, holdDuration, ignoreInactiveTarget,
               resetWhenOutOfArea)

protected:
    engine::Task<> OnBeginRun(engine::CancellationToken token) override;
    engine::Task<> OnRunning(engine::CancellationToken token) override;
    engine::Task<> OnEndRun(engine::CancellationToken token) override;

private:
    bool IsInArea() const;
    bool IsEnoughTime() const { return elapsedTime >= holdDuration; }

    engine::Fresh<float> elapsedTime;
    // Counting, apart from the node's own running flag: a cancelled run leaves it set.
    engine::Fresh<bool> isRunning;
};
