#pragma once
// The configurable tween nodes: fill an image, move, rotate or scale an object, move it along a
// path or an arc, and stop the tweens on an object. Most take loops, a loop type and a
// speed-based option, and wait for their tween only when asked; a wait ends when the tween
// completes or dies, whatever the level's token says.

#include <vector>

#include "engine/assets/Reflection.h"
#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Path.h"
#include "engine/tween/TweenNames.h"
#include "engine/ui/Image.h"
#include "game/mechanics/Node.h"

namespace Flow::Tweening {

// The image's fill to `fillAmount` (held to what a fill can show). Only its next begin step
// kills the fill.
class DOFillImage : public Node {
public:
    engine::Ref<engine::Image> image;
    float fillAmount = 0;
    float duration = 0;
    engine::Ease ease = engine::Ease::Linear;
    int loop = 1;
    bool waitForCompletion = false;
    engine::Fresh<engine::Tween> tween;

    KW_REFLECT(Flow::Tweening::DOFillImage, Node, image, fillAmount, duration, ease, loop,
               waitForCompletion)

protected:
    engine::Task<> OnBeginRun(engine::CancellationToken token) override;
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

// Stops every tween whose target is `source`'s transform: moves, rotations, scales and paths,
// not the fades and fills, which belong to a renderer or an image. With `forceComplete` each is
// brought to its end first. A node waiting for one of them ends its wait.
class DOKill : public Node {
public:
    engine::Ref<engine::Transform> source;
    bool forceComplete = false;

    KW_REFLECT(Flow::Tweening::DOKill, Node, source, forceComplete)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

// To `target`, or to `targetTrans`'s world position read at the run; with `localMove` the end
// point is taken as a local position. The next run or disabling the node kills it.
class DOMove : public Node {
public:
    engine::Ref<engine::Transform> obj;
    bool useVector3 = false;
    bool localMove = false;
    engine::Vector3 target;
    engine::Ref<engine::Transform> targetTrans;
    float duration = 0;
    engine::Ease ease = engine::Ease::Linear;
    bool speedBased = false;
    int loops = 1;
    bool waitCompleted = false;
    engine::Fresh<engine::Tween> tween;

    void OnDisable() override { tween.Kill(); }

    KW_REFLECT(Flow::Tweening::DOMove, Node, obj, useVector3, localMove, target, targetTrans,
               duration, ease, speedBased, loops, waitCompleted)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

// The world (or local) rotation to the Euler angles `target`, read as `rotateMode` says.
class DORotate : public Node {
public:
    engine::Ref<engine::Transform> obj;
    bool localRotate = false;
    engine::Vector3 target;
    float duration = 0;
    engine::RotateMode rotateMode = engine::RotateMode::Fast;
    engine::Ease ease = engine::Ease::Linear;
    bool speedBased = false;
    int loops = 1;
    engine::LoopType loopType = engine::LoopType::Restart;
    bool waitCompleted = false;
    engine::Fresh<engine::Tween> tween;

    void OnDisable() override { tween.Kill(); }

    KW_REFLECT(Flow::Tweening::DORotate, Node, obj, localRotate, target, duration, rotateMode, ease,
               speedBased, loops, loopType, waitCompleted)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

// The local scale; the tween lives until the next begin step or the node's object is gone.
class DOScale : public Node {
public:
    engine::Ref<engine::Transform> source;
    engine::Vector3 scaleTarget;
    float scaleDuration = 0;
    engine::Ease ease = engine::Ease::Linear;
    int loops = 1;
    engine::LoopType loopType = engine::LoopType::Restart;
    bool waitForCompletion = false;
    engine::Fresh<engine::Tween> scaleTween;

    KW_REFLECT(Flow::Tweening::DOScale, Node, source, scaleTarget, scaleDuration, ease, loops,
               loopType, waitForCompletion)

protected:
    engine::Task<> OnBeginRun(engine::CancellationToken token) override;
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

// Moves `target` along the path through the waypoints as they stood at initialisation; every
// run follows that same path (a tween copies it). A target off the first point starts where it
// stands and joins the path; with no waypoints a run moves nothing.
class DoPath : public Node {
public:
    engine::Ref<engine::Transform> target;
    std::vector<engine::Ref<engine::Transform>> waypoints;
    float duration = 0;
    engine::Ease ease = engine::Ease::Linear;
    bool setTargetPositionAtFirstWaypoint = false;
    int loops = 1;
    engine::LoopType loopType = engine::LoopType::Restart;
    engine::PathKind pathType = engine::PathKind::Linear;
    int subdivisionsXPath = 1;
    engine::PathMode pathMode = engine::PathMode::Full3D;
    bool waitForCompletion = false;
    engine::Fresh<engine::Tween> tween;
    engine::Fresh<engine::Path> path;
    engine::Fresh<std::vector<engine::Vector3>> pathPoints;

    void CreatePathPoints();

    KW_REFLECT(Flow::Tweening::DoPath, Node, target, waypoints, duration, ease,
               setTargetPositionAtFirstWaypoint, loops, loopType, pathType, subdivisionsXPath,
               pathMode, waitForCompletion)

protected:
    engine::Task<> OnInit(engine::CancellationToken token) override;
    engine::Task<> OnBeginRun(engine::CancellationToken token) override;
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

// Moves `obj` along an arc around `center`, from where it stands to `target` (or `targetTrans`):
// the direction turns by equal steps of the angle while the distance to the centre goes
// linearly from one length to the other. The steps are counted in single precision, so some
// counts give the end point twice. A count below 1 is taken as 1 (a straight move).
class DoSlerp : public Node {
public:
    engine::Ref<engine::Transform> obj;
    bool useVector3 = false;
    bool doLocal = false;
    engine::Vector3 target;
    engine::Ref<engine::Transform> targetTrans;
    engine::Ref<engine::Transform> center;
    float duration = 0;
    int numberOfWaypoints = 10;
    engine::Ease ease = engine::Ease::Linear;
    bool speedBased = false;
    int loops = 1;
    engine::LoopType loopType = engine::LoopType::Restart;
    bool waitCompleted = false;
    engine::Fresh<engine::Tween> tween;
    engine::Fresh<engine::Vector3> startPos;
    engine::Fresh<engine::Vector3> targetPos;
    engine::Fresh<std::vector<engine::Vector3>> points;

    DoSlerp() { points.reserve(10); }
    void InitPositions();
    void EvaluateSlerpPoints();
    void DoTween();
    void SetConfig();
    void OnDisable() override { tween.Kill(); }

    KW_REFLECT(Flow::Tweening::DoSlerp, Node, obj, useVector3, doLocal, target, targetTrans, center,
               duration, numberOfWaypoints, ease, speedBased, loops, loopType, waitCompleted)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

}  // namespace Flow::Tweening
