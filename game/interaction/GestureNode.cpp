/*
 * Feeds touch events to a gesture node's virtual handlers and carries the node through init, run
 * and end. When a run begins, the row's handlers are hooked; a finger then passes the row's rule
 * in Dispatch before a handler sees it. Handlers pick through the shared hit buffer and move their
 * item with Follow, and a run goes on to OnDone once the derived node's IsDone turns true. Returns
 * and snaps are routines whose handles the node keeps, so a new one can stop the one before it.
 */
#include "game/interaction/GestureNode.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/async/Waits.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/SortingLayers.h"
#include "engine/input/Touch.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ServiceLocator.h"
#include "game/interaction/GestureGlide.h"
#include "game/services/IAudioService.h"

namespace Flow::Interaction {

engine::FingerEvent& FingerHooks::EventOf(FingerEventKind kind) {
    switch (kind) {
        case FingerEventKind::Down:
            return engine::Touch::OnFingerDown();
        case FingerEventKind::Update:
            return engine::Touch::OnFingerUpdate();
        case FingerEventKind::Up:
            return engine::Touch::OnFingerUp();
        case FingerEventKind::Tap:
            return engine::Touch::OnFingerTap();
        case FingerEventKind::Swipe:
            // Swipe leaves the switch for the return below it, so the function returns a reference
            // on every path.
            break;
    }
    return engine::Touch::OnFingerSwipe();
}

void FingerHooks::Hook(FingerEventKind kind, Handler handler, const engine::Object* owner) {
    // A second Hook of the same kind keeps the first handler and drops the new one. Down has bit 1
    // and Up bit 4, so with both hooked hooked_ is 5.
    if (IsHooked(kind)) return;
    EventOf(kind).Add(KeyOf(kind), std::move(handler), owner);
    hooked_ |= Bit(kind);
}

void FingerHooks::Unhook(FingerEventKind kind) {
    if (!IsHooked(kind)) return;
    // The bit is cleared before the engine is looked up, so the kind counts as unhooked even when
    // there is no touch input left to remove the handler from.
    hooked_ &= ~Bit(kind);
    engine::Engine* running = engine::Engine::TryCurrent();
    if (!running || !running->Find<engine::Touch>()) return;
    EventOf(kind).Remove(KeyOf(kind));
}

// Kinds that are not hooked return at once, so the second call, from the destructor after
// OnDestroy, finds nothing to do.
void FingerHooks::UnhookAll() {
    for (auto kind : {FingerEventKind::Down, FingerEventKind::Update, FingerEventKind::Up,
                      FingerEventKind::Tap, FingerEventKind::Swipe})
        Unhook(kind);
}

// Only the row's address is kept, so the row must outlive the node; a temporary row would leave
// row_ dangling.
GestureNode::GestureNode(const GestureRow& row) : row_(&row), hits_(row.hitCount) {}

const FingerRule& GestureNode::RuleOf(FingerEventKind kind) const {
    switch (kind) {
        case FingerEventKind::Down:
            return row_->down;
        case FingerEventKind::Update:
            return row_->update;
        case FingerEventKind::Up:
            return row_->up;
        case FingerEventKind::Tap:
            return row_->tap;
        case FingerEventKind::Swipe:
            break;
    }
    return row_->swipe;
}

void GestureNode::Dispatch(FingerEventKind kind, const engine::Finger& finger) {
    if (!RuleOf(kind).Accepts(finger)) return;
    switch (kind) {
        case FingerEventKind::Down:
            return OnFingerDownHandler(finger);
        case FingerEventKind::Update:
            return OnFingerUpdateHandler(finger);
        case FingerEventKind::Up:
            return OnFingerUpHandler(finger);
        case FingerEventKind::Tap:
            return OnFingerTapHandler(finger);
        case FingerEventKind::Swipe:
            return OnFingerSwipeHandler(finger);
    }
}

void GestureNode::Hook(FingerEventKind kind) {
    hooks_.Hook(
        kind, [this, kind](const engine::Finger& finger) { Dispatch(kind, finger); }, this);
}

void GestureNode::OnDestroy() {
    // Handlers go first, so no finger is dispatched to the node while the base class tears down.
    hooks_.UnhookAll();
    Node::OnDestroy();
}

void GestureNode::SetOwnColliderEnabled(bool enabled) {
    OwnCollider()->SetEnabled(enabled);
}

// A cleared flag means the collider is left as it is at that step, not that it is set the other
// way.
void GestureNode::SwitchColliders(LifeStep step) {
    const OwnColliderSwitch& own = row_->ownSwitch;
    switch (step) {
        case LifeStep::Init:
            if (own.init) SetOwnColliderEnabled(false);
            break;
        case LifeStep::BeginRun:
            if (own.beginRun) SetOwnColliderEnabled(true);
            break;
        case LifeStep::EndRun:
            if (own.endRun) SetOwnColliderEnabled(false);
            break;
    }
}

engine::Task<> GestureNode::OnInit(engine::CancellationToken token) {
    co_await Node::OnInit(token);
    // The camera has to be in place before a handler runs, because GetFingerWorldPosition reads
    // its transform.
    cam = engine::Camera::main();
    SwitchColliders(LifeStep::Init);
}

engine::Task<> GestureNode::OnBeginRun(engine::CancellationToken token) {
    co_await Node::OnBeginRun(token);
    SwitchColliders(LifeStep::BeginRun);
    // Hooking comes last, so the colliders are already switched for the run when the first finger
    // is heard.
    for (FingerEventKind kind : row_->runHandlers) Hook(kind);
}

engine::Task<> GestureNode::OnRunning(engine::CancellationToken token) {
    co_await engine::WaitUntil([this] { return IsDone(); }, engine::PollStage::Update, token);
    co_await OnDone(token);
}

engine::Task<> GestureNode::OnDone(engine::CancellationToken) {
    return engine::Task<>::Completed();
}

// The handlers stay hooked while Node::OnEndRun is awaited, so a finger can still reach them
// during that time. Only the kinds in runHandlers are unhooked here; a node that hooks another
// kind from a handler has to unhook it itself, as Hold does with Update.
engine::Task<> GestureNode::OnEndRun(engine::CancellationToken token) {
    if (row_->endSwitch == EndSwitch::BeforeEndRun) SwitchColliders(LifeStep::EndRun);
    co_await Node::OnEndRun(token);
    for (FingerEventKind kind : row_->runHandlers) Unhook(kind);
    if (row_->endSwitch == EndSwitch::AfterEndRun) SwitchColliders(LifeStep::EndRun);
}

engine::Vector3 GestureNode::GetFingerWorldPosition(const engine::Finger& finger) const {
    // The sign is kept for CameraZ: a camera at z = -10 gives a depth of -10, where
    // AbsoluteCameraZ gives 10.
    float depth = cam->transform()->position().z;
    switch (row_->depth) {
        case FingerDepth::CameraZ:
            break;
        case FingerDepth::AbsoluteCameraZ:
            depth = std::abs(depth);
            break;
        case FingerDepth::OwnScreenDepth: {
            // The node is const here, but the collider it names is only read.
            auto& self = const_cast<GestureNode&>(*this);
            depth =
                std::abs(cam->WorldToScreenPoint(self.OwnCollider()->transform()->position()).z);
            break;
        }
        case FingerDepth::Fixed:
            depth = row_->fixedDepth;
            break;
    }
    return FingerPick::WorldPoint(finger, depth, *cam);
}

// Only the entries below the returned count belong to this query. Without clearHits, a query with
// one hit after one with three can leave old hits at indexes 1 and 2.
int GestureNode::QueryHits(const engine::Finger& finger, int mask, engine::Vector2 shift) {
    if (row_->clearHits) FingerPick::ClearHits(hits_);
    return FingerPick::Query(finger, hits_, mask, shift);
}

// Two tests in order: the ray must meet the own collider first, then the world point at the node's
// depth must lie in it. The second goes through the virtual GetFingerWorldPosition, so an override
// also changes what counts as Inside.
GestureNode::Pick GestureNode::PickOwnCollider(const engine::Finger& finger) {
    engine::Collider2D& own = *OwnCollider();
    if (!FingerPick::FirstHitIs(hits_, QueryHits(finger, PickMask()), own)) return Pick::Missed;
    return FingerPick::Contains(own, GetFingerWorldPosition(finger)) ? Pick::Inside : Pick::Outside;
}

void GestureNode::BeginFollow(const engine::Transform& item) {
    followDepth_ = item.position().z;
}

void GestureNode::Follow(engine::Transform& item, const engine::Finger& finger,
                         const engine::Vector3& offset) {
    fingerPos = GetFingerWorldPosition(finger);
    // The finger's own z is thrown away before the offset is added. An item picked up at z = 2
    // with offset.z = -1 stays at z = 1 however the finger moves.
    fingerPos.z = followDepth_;
    item.SetPosition(fingerPos + offset);
}

void GestureNode::SetDraggingLayer(engine::Renderer& graphic, const std::string& layerName) {
    graphic.SetSortingLayerName(layerName);
}

// The caller must have read layerId before the first SetDraggingLayer, since nothing here
// remembers the former layer.
void GestureNode::RestoreSortingLayer(engine::Renderer& graphic, int layerId) {
    graphic.sortingLayerID = layerId;
}

void GestureNode::StartReturn(engine::Transform& item, engine::Vector3 to, float duration,
                              std::function<void()> atEnd) {
    StartReturn(item, to, duration,
                row_->returnRule.local ? ReturnSpace::Local : ReturnSpace::World, std::move(atEnd));
}

void GestureNode::StartReturn(engine::Transform& item, engine::Vector3 to, float duration,
                              ReturnSpace space, std::function<void()> atEnd) {
    // Checked before StopReturn, so a refused call leaves a return already under way running.
    if (space == ReturnSpace::Anchored && !dynamic_cast<engine::RectTransform*>(&item))
        throw std::invalid_argument(item.gameObject()->name +
                                    " has no anchored position to return to: it is no "
                                    "interface item");
    // Two routines moving the same item would overwrite each other's position.
    StopReturn();
    auto& scheduler = engine::RoutineScheduler::Current();
    const ReturnRule& rule = row_->returnRule;
    Glide glide = PositionGlide(item, space, to, duration);
    glide.inclusiveBound = rule.inclusiveBound;
    glide.fromStart = rule.fromReleasePoint;
    glide.atEnd = std::move(atEnd);
    engine::Routine routine = GlideRoutine(std::move(glide));
    // The handle is kept in both cases, so StopReturn and IsReturning work wherever the routine
    // runs.
    returnRoutine_ = row_->returnRule.onNodeObject
                         ? scheduler.Start(*this, std::move(routine))
                         : scheduler.StartGlobal(std::move(routine), this);
}

void GestureNode::StartReturn(engine::RectTransform& item, engine::Vector2 to, float duration,
                              std::function<void()> atEnd) {
    // The anchored check cannot fail on this path, as the item is already a RectTransform.
    StartReturn(item, {to.x, to.y, 0}, duration, ReturnSpace::Anchored, std::move(atEnd));
}

void GestureNode::StartSnap(engine::Transform& item, engine::Transform& onto, float duration,
                            std::function<void()> atEnd) {
    // The glide outlives this call, so its functions hold Refs, which can tell when their object
    // is gone; plain references could not.
    engine::Ref<engine::Transform> moved(&item), target(&onto);
    Glide glide = PositionGlide(item, ReturnSpace::World, {}, duration);
    // Replaces the zero target passed to PositionGlide above with one read from the live object.
    glide.to = [target] { return target->position(); };
    glide.alive = [moved, target] { return moved.alive() && target.alive(); };
    glide.inclusiveBound = true;
    glide.atEnd = std::move(atEnd);
    // Snap and return have separate handles: starting a snap does not stop a return, and
    // StopReturn does not stop a snap.
    snapRoutine_.Stop();
    snapRoutine_ = engine::RoutineScheduler::Current().Start(*this, GlideRoutine(std::move(glide)));
}

GestureNode::Pick GestureNode::PickUp(const engine::Finger& finger, engine::Transform& item) {
    Pick pick = PickOwnCollider(finger);
    // A press that is not Inside changes nothing, so a return under way carries on.
    if (pick != Pick::Inside) return pick;
    StopReturn();
    BeginFollow(item);
    return pick;
}

bool GestureNode::PressDrag(const engine::Finger& finger, engine::Transform& item,
                            engine::Fresh<bool>& inside) {
    Pick pick = PickUp(finger, item);
    // A miss leaves `inside` alone, so another finger pressing elsewhere does not end a drag.
    // Outside sets it to false, and the result is false in both cases.
    if (pick == Pick::Missed) return false;
    inside = pick == Pick::Inside;
    return inside;
}

// The flag comes by value and is not cleared here; the caller does that, for instance with
// EndDrag, or the next release would invoke onEndDrag again.
bool GestureNode::ReleaseDrag(bool inside, engine::WiredEvent<>& onEndDrag) {
    if (!inside) return false;
    onEndDrag.Invoke();
    Unhook(FingerEventKind::Update);
    return true;
}

void GestureNode::EndDrag(engine::Renderer& graphic, int layerId, engine::Fresh<bool>& inside) {
    RestoreSortingLayer(graphic, layerId);
    inside = false;
}

engine::Vector3 GestureNode::PlaceOf(const engine::Transform& item, bool local) {
    return local ? item.localPosition() : item.position();
}

void GestureNode::FollowOnLayer(engine::Transform& item, engine::Renderer& graphic,
                                const std::string& layerName, const engine::Finger& finger,
                                const engine::Vector3& offset) {
    // Set again at every follow step, so a press needs no layer change of its own.
    SetDraggingLayer(graphic, layerName);
    Follow(item, finger, offset);
}

void GestureNode::PlaySound(const std::string& audioName, bool loop) {
    ServiceLocator::Get<IAudioService>()->Play(audioName, AudioType::Sfx, loop);
}

void GestureNode::StopSound(const std::string& audioName) {
    ServiceLocator::Get<IAudioService>()->Stop(audioName);
}

void GestureNode::SetLayer() {
    int layer = engine::LayerMask::NameToLayer(row_->physicsLayer);
    // Returning here keeps a negative layer out of the shift below, which would be undefined, and
    // leaves both mask and object untouched.
    if (layer < 0) {
        engine::Log::Warning(std::string("No physics layer is named ") + row_->physicsLayer);
        return;
    }
    // Layer 8 gives the mask 256. Mask and object change together, or picks would look on a layer
    // the collider is not on.
    PickMask() = engine::LayerMask(1 << layer);
    OwnCollider()->gameObject()->SetLayer(layer);
}

std::vector<std::string> GestureNode::GetLayerNames() {
    return engine::SortingLayers::Names();
}

}  // namespace Flow::Interaction
