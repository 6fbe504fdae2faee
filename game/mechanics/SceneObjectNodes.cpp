/*
 * Holds the run steps of nodes that change one aspect of the scene: which objects are active, what
 * draws on top, or where a transform stands. Each step reads its references when it runs and
 * writes straight to the engine object, so a change made to the node's fields between runs takes
 * effect at the next one. Only AddRotation keeps anything from a run, its latest tween.
 */
#include "game/mechanics/SceneObjectNodes.h"

#include "engine/graphics/SortingLayers.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/WaitForTween.h"
#include "game/core/ListExtension.h"

namespace {

// An empty entry throws the engine's missing-object failure; the ones before it are switched.
void SetActiveAll(const std::vector<engine::Ref<engine::GameObject>>& gos, bool active) {
    for (const auto& go : gos) go->SetActive(active);
}

}  // namespace

namespace GameObjects {

engine::Task<> DisableGameObjects::OnRunning(engine::CancellationToken) {
    SetActiveAll(gos, false);
    co_return;
}

engine::Task<> EnableGameObjects::OnRunning(engine::CancellationToken) {
    SetActiveAll(gos, true);
    co_return;
}

engine::Task<> EnableRandomGameObjects::OnRunning(engine::CancellationToken) {
    // The whole draw first: a list that cannot give the count throws before anything changes.
    SetActiveAll(ListExtension::GetRandom(gos, numberOfGameObjects, false), true);
    co_return;
}

}  // namespace GameObjects

namespace Flow::Graphic {

engine::Task<> SetCanvasSortingOrder::OnRunning(engine::CancellationToken) {
    canvas->sortingOrder = order;
    co_return;
}

engine::Task<> SetRendererSortingOrder::OnRunning(engine::CancellationToken) {
    ren->sortingOrder = sortingOrder;
    co_return;
}

std::vector<std::string> SetSortingLayerName::GetLayerNames() {
    return engine::SortingLayers::Names();
}

engine::Task<> SetSortingLayerName::OnRunning(engine::CancellationToken) {
    ren->SetSortingLayerName(layerName);
    co_return;
}

}  // namespace Flow::Graphic

namespace Flow::Transform {

engine::Task<> AddRotation::OnRunning(engine::CancellationToken) {
    engine::Transform& t = *source;
    // The goal is fixed here, before any turning: world angles (0, 30, 0) plus (0, 90, 0) aim at
    // (0, 120, 0), and a run started from there aims at (0, 210, 0).
    const engine::Vector3 sum = t.eulerAngles() + rotation;
    if (!tweening) {
        t.SetEulerAngles(sum);
        co_return;
    }
    // The first tween is not killed: it plays on beside the second.
    tween = engine::Tweens::Rotate(t, sum, duration, engine::RotateMode::Fast).SetEase(ease);
    // A second run can replace the member while this one is suspended, so the wait keeps its own
    // handle and ends with the tween it started.
    engine::Tween mine = tween;
    co_await engine::WaitForTween(mine);
}

engine::Task<> FlipTransform::OnRunning(engine::CancellationToken) {
    engine::Transform& t = *target;
    engine::Vector3 scale = t.localScale();
    // The axis is read as bits, and the chain stops at the first match: a stored 6 holds both X
    // (2) and Y (4), yet only x is negated. The default 0 matches nothing and writes the scale
    // back unchanged.
    const int flags = static_cast<int>(axis);
    if (flags & static_cast<int>(Axis::X))
        scale.x = -scale.x;
    else if (flags & static_cast<int>(Axis::Y))
        scale.y = -scale.y;
    else if (flags & static_cast<int>(Axis::Z))
        scale.z = -scale.z;
    t.SetLocalScale(scale);
    co_return;
}

engine::Task<> ScaleSetter::OnRunning(engine::CancellationToken) {
    target->SetLocalScale(scale);
    co_return;
}

engine::Task<> SetPosition::OnRunning(engine::CancellationToken) {
    // For a target at local (1, 0, 0) under an unrotated, unscaled parent at (10, 0, 0), the local
    // choice gives (1, 0, 0) and the world choice (11, 0, 0). Writing the first as a world
    // position puts the source at (1, 0, 0), not on the target.
    const engine::Vector3 p = useTargetLocalPosition ? target->localPosition() : target->position();
    if (setLocalPosition)
        source->SetLocalPosition(p);
    else
        source->SetPosition(p);
    co_return;
}

engine::Task<> SetRotation::OnRunning(engine::CancellationToken) {
    // Written as a local rotation, this world value lines the source up with the target only if
    // the source's parent is itself unrotated.
    const engine::Quaternion q = target->rotation();
    if (setLocalRotation)
        source->SetLocalRotation(q);
    else
        source->SetRotation(q);
    co_return;
}

engine::Task<> SetParent::OnRunning(engine::CancellationToken) {
    source->SetParent(target.get(), true);
    co_return;
}

}  // namespace Flow::Transform
