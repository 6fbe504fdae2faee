#pragma once
// Nodes that step an item list or act on its current item. All but the move and the snap act at
// once; those two wait for their tween, which ends when it completes or is killed, whatever the
// level's token says.

#include "engine/assets/Reflection.h"
#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Renderer.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenNames.h"
#include "engine/ui/ScrollRect.h"
#include "game/mechanics/ItemLists.h"
#include "game/mechanics/Node.h"

class IncreaseIndexFromTransformList : public Node {
public:
    engine::Ref<TransformsList> transforms;
    int step = 1;

    KW_REFLECT(IncreaseIndexFromTransformList, Node, transforms, step)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

class IncreaseIndexRendererList : public Node {
public:
    engine::Ref<RendererList> rendererList;
    int step = 1;

    KW_REFLECT(IncreaseIndexRendererList, Node, rendererList, step)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

// Switches off the object of the current transform.
class DisableCurrentTransform : public Node {
public:
    engine::Ref<TransformsList> transforms;

    KW_REFLECT(DisableCurrentTransform, Node, transforms)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

class EnableCurrentTransform : public Node {
public:
    engine::Ref<TransformsList> transforms;

    KW_REFLECT(EnableCurrentTransform, Node, transforms)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

// `source` goes under the current transform (with `reverse`, the current transform under
// `source`), keeping where it stands in the world.
class SetParentToCurrentTransform : public Node {
public:
    engine::Ref<TransformsList> transformsList;
    engine::Ref<engine::Transform> source;
    bool reverse = false;

    KW_REFLECT(SetParentToCurrentTransform, Node, transformsList, source, reverse)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

// Puts `source` on the current transform, plus `offset`.
class SetPositionAtCurrentTransform : public Node {
public:
    engine::Ref<engine::Transform> source;
    engine::Ref<TransformsList> transforms;
    engine::Vector3 offset;

    void Set();

    KW_REFLECT(SetPositionAtCurrentTransform, Node, source, transforms, offset, Set)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

// `target` draws at the current renderer's sorting order (its layer untouched).
class SetSortingOrderFollowCurrentRenderer : public Node {
public:
    engine::Ref<RendererList> rendererList;
    engine::Ref<engine::Renderer> target;

    KW_REFLECT(SetSortingOrderFollowCurrentRenderer, Node, rendererList, target)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

// Moves `source` to where the current transform stands at the run, and waits. A new run stops
// the last tween where it is (that run's wait then ends) and starts from there.
class MoveToCurrentTransform : public Node {
public:
    engine::Ref<TransformsList> transformList;
    engine::Ref<engine::Transform> source;
    float moveDuration = 0;
    engine::Ease ease = engine::Ease::Linear;
    engine::Fresh<engine::Tween> moveTween;

    KW_REFLECT(MoveToCurrentTransform, Node, transformList, source, moveDuration, ease)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

// Scrolls the scroll view across to the page numbered by the list's position, and waits. The
// scrolling flags are put back as they were at the start, whether or not they were cleared.
class SnapToCurrentTransform : public Node {
public:
    engine::Ref<TransformsList> transformsList;
    engine::Ref<engine::ScrollRect> scrollRect;
    float duration = 0;
    engine::Ease ease = engine::Ease::Linear;
    bool disableScrollWhileSnapping = false;
    engine::Fresh<engine::Tween> snappingTween;

    // Page `boxId` of a content of n children is boxId / (n - 1) of the way across; a content of
    // fewer than two children has one page, at 0.
    engine::Task<> SnapToCurrentIndex(int boxId);
    // That share, in single precision as the levels were tuned with.
    static float PagePosition(int boxId, int childCount);

    KW_REFLECT(SnapToCurrentTransform, Node, transformsList, scrollRect, duration, ease,
               disableScrollWhileSnapping)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

// Sets the direction along which the main camera sorts transparent sprites. With
// `restoreOnDestroy` the axis the camera had before goes back when the node is destroyed: only
// an axis the node holds (recorded by its first run, or set in the level file), so neither a
// node that never ran nor a second run can leave the main scene sorting wrongly.
class TransparencySortAxisSetter : public Node {
public:
    engine::Vector3 customAxis;
    bool restoreOnDestroy = false;
    engine::Vector3 defaultAxis;

    void OnDestroy() override;

    KW_REFLECT(TransparencySortAxisSetter, Node, customAxis, restoreOnDestroy, defaultAxis)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;

private:
    engine::Fresh<bool> recorded_;
};
