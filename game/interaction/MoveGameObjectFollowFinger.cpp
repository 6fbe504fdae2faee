/*
 * Slides an object by the finger's movement instead of placing it under the finger, so it does not
 * jump when grabbed. Enabling hooks presses and releases; an accepted press adds the update
 * handler, and a release or disabling removes it. That handler's presence is what IsMoving
 * reports, while a separate flag tells the release whether the press had been accepted.
 */
#include "game/interaction/MoveGameObjectFollowFinger.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/graphics/SortingLayers.h"
#include "engine/physics2d/Physics2D.h"
#include "game/core/ServiceLocator.h"
#include "game/interaction/FingerPick.h"
#include "game/services/IAudioService.h"

using Flow::Interaction::FingerEventKind;

// The finger rule is checked on every event, before the handler is called, so the handlers
// themselves never test which finger it is.
void MoveGameObjectFollowFinger::Hook(FingerEventKind kind) {
    hooks.Hook(
        kind,
        [this, kind](const engine::Finger& finger) {
            switch (kind) {
                case FingerEventKind::Down:
                    if (kDownRule.Accepts(finger)) OnFingerDownHandler(finger);
                    return;
                case FingerEventKind::Update:
                    if (kUpdateRule.Accepts(finger)) OnFingerUpdateHandler(finger);
                    return;
                case FingerEventKind::Up:
                    if (kUpRule.Accepts(finger)) OnFingerUpHandler(finger);
                    return;
                default:
                    return;
            }
        },
        this);
}

void MoveGameObjectFollowFinger::OnEnable() {
    cam = engine::Camera::main();
    draggable->SetEnabled(false);
    draggable->SetEnabled(true);
    Hook(FingerEventKind::Down);
    Hook(FingerEventKind::Up);
}

// Ending a move this way does not invoke onEndDrag; only the release handler does.
void MoveGameObjectFollowFinger::OnDisable() {
    // A move under way ends here: with the release handler gone nothing else would end it.
    StopMoving();
    hooks.Unhook(FingerEventKind::Down);
    hooks.Unhook(FingerEventKind::Up);
    if (draggable) draggable->SetEnabled(false);
}

void MoveGameObjectFollowFinger::OnDestroy() {
    hooks.UnhookAll();
}

void MoveGameObjectFollowFinger::StopMoving() {
    hooks.Unhook(FingerEventKind::Update);
    isFingerDownInsideDraggable = false;
}

void MoveGameObjectFollowFinger::CleanUpHits() {
    FingerPick::ClearHits(hits);
}

void MoveGameObjectFollowFinger::OnFingerDownHandler(const engine::Finger& finger) {
    CleanUpHits();
    const int count = FingerPick::Query(finger, hits, engine::Physics2D::kDefaultRaycastLayers);
    if (count <= 0) return;
    // The whole list is searched, so an excepted layer rejects the press wherever it stands among
    // the hits, even behind the object. Layer 3 gives the mask 1 << 3 = 8, which an entry has to
    // equal.
    for (int i = 0; i < count; ++i) {
        const engine::RaycastHit2D& hit = hits[static_cast<size_t>(i)];
        if (!hit) continue;
        const int layerMask = 1 << hit.collider->gameObject()->layer();
        if (std::any_of(exceptLayers.begin(), exceptLayers.end(),
                        [layerMask](engine::LayerMask m) { return m.value == layerMask; }))
            return;
    }
    engine::Transform& item = *draggable->transform();
    // The hits above need not include the object, so the finger is tested against it separately.
    // The point is taken at the object's depth from the camera and then given its exact z, which
    // puts the test in the object's plane.
    const float depth = std::abs(cam->WorldToScreenPoint(item.position()).z);
    engine::Vector3 point = FingerPick::WorldPoint(finger, depth, *cam);
    point.z = item.position().z;
    isFingerDownInsideDraggable = FingerPick::Contains(*draggable, point);
    if (!isFingerDownInsideDraggable) return;
    ServiceLocator::Get<IAudioService>()->Play(audioName, AudioType::Sfx, false);
    onStartDrag.Invoke();
    Hook(FingerEventKind::Update);
}

engine::Vector3 MoveGameObjectFollowFinger::GetFingerWorldDelta(const engine::Finger& finger) {
    // Measured anew on each call, so the movement keeps its scale if the object or the camera
    // changes depth during a drag.
    distance = std::abs(cam->WorldToScreenPoint(draggable->transform()->position()).z);
    return finger.GetWorldDelta(distance, cam.get());
}

void MoveGameObjectFollowFinger::OnFingerUpdateHandler(const engine::Finger& finger) {
    const engine::Vector3 m = GetFingerWorldDelta(finger);
    fingerDelta = engine::Vector3{m.x, m.y, 0};
    if (!HasVertical()) fingerDelta.y = 0;
    if (!HasHorizontal()) fingerDelta.x = 0;
    engine::Transform& item = *draggable->transform();
    // With speed 2, Horizontal alone and a finger movement of (0.5, 0.3), the object at x = 3.5
    // goes to 4.5, and a right bound of 4 brings it back to 4. The next step starts from the
    // clamped position, so a finger that turns round moves the object at once, however far it had
    // overshot.
    engine::Vector3 p = item.position() + fingerDelta * speed;
    if (HasHorizontal()) {
        if (p.x < horizontalBound.left)
            p.x = horizontalBound.left;
        else if (p.x > horizontalBound.right)
            p.x = horizontalBound.right;
    }
    if (HasVertical()) {
        if (p.y < verticalBound.down)
            p.y = verticalBound.down;
        else if (p.y > verticalBound.top)
            p.y = verticalBound.top;
    }
    item.SetPosition(p);
    for (engine::Ref<engine::Transform>& follower : followers) follower->SetPosition(p);
}

void MoveGameObjectFollowFinger::OnFingerUpHandler(const engine::Finger&) {
    if (!isFingerDownInsideDraggable) return;
    // The event fires before the update handler is removed, so its listeners still see IsMoving as
    // true.
    onEndDrag.Invoke();
    StopMoving();
}

std::vector<std::string> MoveGameObjectFollowFinger::GetLayerNames() {
    return Flow::Interaction::GestureNode::GetLayerNames();
}
