#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "engine/events/WiredEvent.h"
#include "engine/graphics/Camera.h"
#include "engine/input/Finger.h"
#include "engine/input/FingerEvent.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/LayerMask.h"
#include "engine/physics2d/RaycastHit2D.h"
#include "engine/routine/RoutineHandle.h"
#include "game/interaction/FingerPick.h"
#include "game/interaction/FingerRule.h"
#include "game/interaction/GestureGlide.h"
#include "game/mechanics/Node.h"
#include "game/services/AudioContainer.h"

namespace engine {
class RectTransform;
class Renderer;
class Transform;
}  // namespace engine

namespace Flow::Interaction {

// The touch events a gesture node listens to.
enum class FingerEventKind { Down, Update, Up, Tap, Swipe };

// Which handlers of a node are hooked to the touch events. Each handler is hooked at most once,
// however often a run begins (a run begun again after a cancelled one does not hear each finger
// twice), and everything is unhooked when the node goes. A copy starts with nothing hooked: the
// hooks belong to the node that made them.
class FingerHooks {
public:
    using Handler = std::function<void(const engine::Finger&)>;

    FingerHooks() = default;
    FingerHooks(const FingerHooks&) = default;
    ~FingerHooks() { UnhookAll(); }

    // Nothing when already hooked. The handler's life is bound to `owner`.
    void Hook(FingerEventKind kind, Handler handler, const engine::Object* owner);
    // Nothing when not hooked, or when the engine has no touch input any more (a node destroyed
    // while its engine goes away).
    void Unhook(FingerEventKind kind);
    void UnhookAll();
    bool IsHooked(FingerEventKind kind) const { return (hooked_ & Bit(kind)) != 0; }

    static engine::FingerEvent& EventOf(FingerEventKind kind);

private:
    static unsigned Bit(FingerEventKind kind) { return 1u << static_cast<unsigned>(kind); }
    const void* KeyOf(FingerEventKind kind) const {
        return reinterpret_cast<const char*>(this) + static_cast<int>(kind);
    }
    engine::Fresh<unsigned> hooked_;
};

// Where the world point under a finger is taken.
enum class FingerDepth {
    CameraZ,          // at the camera's own world z
    AbsoluteCameraZ,  // at the distance of the camera from z = 0
    OwnScreenDepth,   // at the distance of the own collider's object in front of the camera
    Fixed,            // at the row's fixedDepth
};

// When a node's own collider is switched off at the end of a run, around onEndRun.
enum class EndSwitch { BeforeEndRun, AfterEndRun };

// The steps of a node's life that switch its colliders.
enum class LifeStep { Init, BeginRun, EndRun };

// Which steps switch the own collider: off at init, on when a run begins, off when it ends.
struct OwnColliderSwitch {
    bool init = true;
    bool beginRun = true;
    bool endRun = true;
};

// The coordinates a return moves its item in: world or local position, or the anchored
// position of an interface item.

// How a dragged item goes back to its start.
struct ReturnRule {
    // A routine of the node's object (stopped with it), or one of the global scheduler owned by
    // the node.
    bool onNodeObject = true;
    // From the point where it was let go, or from where it is at each step.
    bool fromReleasePoint = false;
    // Local instead of world coordinates.
    bool local = false;
    // Goes on while elapsed <= duration rather than elapsed < duration.
    bool inclusiveBound = false;
};

// What sets one gesture node apart from the others, written once as data by each node.
struct GestureRow {
    FingerRule down = FingerRules::FirstFinger;
    FingerRule update = FingerRules::FirstFinger;
    FingerRule up = FingerRules::FirstFinger;
    FingerRule tap = FingerRules::FirstFinger;
    FingerRule swipe = FingerRules::FirstFinger;
    // Hooked when a run begins, and unhooked when it ends.
    std::vector<FingerEventKind> runHandlers;
    // Length of the hit buffer.
    size_t hitCount = 2;
    // The buffer is emptied before every pick.
    bool clearHits = true;
    FingerDepth depth = FingerDepth::CameraZ;
    // The distance of FingerDepth::Fixed.
    float fixedDepth = 10;
    OwnColliderSwitch ownSwitch;
    EndSwitch endSwitch = EndSwitch::AfterEndRun;
    ReturnRule returnRule;
    // Whether the frame switches the own collider off at initialisation, on when a run begins
    // and off when it ends; a node that keeps its collider as the level set it clears them.
    // The physics layer the editor aid puts the own collider on.
    const char* physicsLayer = "Draggable";
};

// The frame of a node that waits for one finger gesture on the level's objects and completes
// when it succeeds. It holds what every such node shares: the camera, the pick through a fixed hit
// buffer, the finger rules, the hooks, the wait for the done flag, following the finger, the
// dragging sorting layer, the return to the start, sounds and editor aids. A node writes its row
// and its gesture rule.
//
// The own collider takes part in picking only while a run is under way. A cancelled run leaves
// the hooks live and the collider on until the node's object is destroyed, when every handler is
// unhooked.
class GestureNode : public Node {
public:
    static constexpr float RAY_DISTANCE = FingerPick::RAY_DISTANCE;
    // The sorting layer a dragged picture is drawn on, in front of the level.
    static constexpr const char* kDraggingLayerName = "Interactable";

    explicit GestureNode(const GestureRow& row);

    const GestureRow& Row() const { return *row_; }

    // The touch events call these once the row's rule for the event has accepted the finger.
    virtual void OnFingerDownHandler(const engine::Finger&) {}
    virtual void OnFingerUpdateHandler(const engine::Finger&) {}
    virtual void OnFingerUpHandler(const engine::Finger&) {}
    virtual void OnFingerTapHandler(const engine::Finger&) {}
    virtual void OnFingerSwipeHandler(const engine::Finger&) {}

    // The world point under the finger at the row's depth; a node that takes it at another depth
    // (its item's, a fixed one) says so here, and its picks follow.
    virtual engine::Vector3 GetFingerWorldPosition(const engine::Finger& finger) const;

    // Editor aids: the own collider's object on the row's physics layer, and the mask that layer
    // alone (an unknown layer changes nothing and logs a warning); the choice lists of a
    // sorting-layer field and of a sound id (only the editor offers sound ids).
    void SetLayer();
    static std::vector<std::string> GetLayerNames();
    static std::vector<std::string> GetAllIds() { return {}; }

    void OnDestroy() override;

    KW_REFLECT(Flow::Interaction::GestureNode, Node, SetLayer)

protected:
    // The collider a finger must pick, and the mask its pick looks at.
    virtual engine::Ref<engine::Collider2D>& OwnCollider() = 0;
    virtual engine::LayerMask& PickMask() = 0;
    // The completion predicate.
    virtual bool IsDone() const = 0;
    // Switches the colliders for a step: the own collider where the row's ownSwitch says. A node
    // with other colliders to switch adds them here; the end step runs where the row's endSwitch
    // puts it.
    virtual void SwitchColliders(LifeStep step);
    // The work after the gesture succeeded, before the run's end step.
    virtual engine::Task<> OnDone(engine::CancellationToken token);

    // Takes the main camera and switches the colliders for init.
    engine::Task<> OnInit(engine::CancellationToken token) override;
    // Switches the colliders for the run and hooks the row's run handlers, after onStartRun.
    engine::Task<> OnBeginRun(engine::CancellationToken token) override;
    // Waits, once per frame in the update phase, for IsDone; then OnDone.
    engine::Task<> OnRunning(engine::CancellationToken token) override;
    // onEndRun, unhooking the row's run handlers and switching the colliders for the end in the
    // row's order.
    engine::Task<> OnEndRun(engine::CancellationToken token) override;

    void Hook(FingerEventKind kind);
    void Unhook(FingerEventKind kind) { hooks_.Unhook(kind); }
    bool IsHooked(FingerEventKind kind) const { return hooks_.IsHooked(kind); }
    void SetOwnColliderEnabled(bool enabled);

    // The ray pick of the own collider on the pick mask: nothing when a nearer collider on the
    // mask, or none at all, is hit; otherwise whether the finger's world point lies within the
    // own collider's bounds.
    enum class Pick { Missed, Outside, Inside };
    Pick PickOwnCollider(const engine::Finger& finger);
    // The query on `mask` into the hit buffer (emptied first when the row says so) along the
    // finger's ray moved by `shift`; the number of hits written.
    int QueryHits(const engine::Finger& finger, int mask, engine::Vector2 shift = {});
    const engine::RaycastHit2D& HitAt(int i) const { return hits_[static_cast<size_t>(i)]; }

    // Following the finger: BeginFollow at the pick-up records the item's depth; Follow puts the
    // item at the finger's world point plus `offset`, at that depth plus offset.z for the whole
    // drag, so the item never wanders out of the pick depths.
    void BeginFollow(const engine::Transform& item);
    void Follow(engine::Transform& item, const engine::Finger& finger,
                const engine::Vector3& offset);

    // The picture drawn on the named sorting layer while dragged, and put back.
    static void SetDraggingLayer(engine::Renderer& graphic, const std::string& layerName);
    static void RestoreSortingLayer(engine::Renderer& graphic, int layerId);

    // Moves the item back to `to` over `duration` seconds of scaled time by the row's rule;
    // `atEnd` runs when it gets there. A duration of 0 or less counts as done (the share is 1),
    // never as a division. A return still running is stopped first.
    void StartReturn(engine::Transform& item, engine::Vector3 to, float duration,
                     std::function<void()> atEnd = {});
    // The same in the coordinates the node chooses (its own local-position setting); an
    // anchored return of an item that is no interface item fails with std::invalid_argument.
    void StartReturn(engine::Transform& item, engine::Vector3 to, float duration, ReturnSpace space,
                     std::function<void()> atEnd = {});
    // The same for an interface item, by its anchored position.
    void StartReturn(engine::RectTransform& item, engine::Vector2 to, float duration,
                     std::function<void()> atEnd = {});
    void StopReturn() { returnRoutine_.Stop(); }
    bool IsReturning() const { return returnRoutine_.IsRunning(); }

    // Glides the item onto `onto` in world coordinates over `duration` seconds of scaled time, on
    // the node's object, while elapsed <= duration: the target's place is read at every step, so
    // the item follows a target that moves and ends exactly on it. A duration of 0 or less lands
    // it one frame later, never by a division. A snap still running is stopped first; the glide
    // ends quietly when the item or the target goes.
    void StartSnap(engine::Transform& item, engine::Transform& onto, float duration,
                   std::function<void()> atEnd = {});

    // The press of a drag: the pick of the own collider; a press that picks the item stops a
    // return under way (the finger has it now) and begins following it. Missed leaves the
    // caller's flag as it was.
    Pick PickUp(const engine::Finger& finger, engine::Transform& item);
    // The same keeping the bounds test of a press that hit the own collider first in `inside`;
    // whether the press picked the item.
    bool PressDrag(const engine::Finger& finger, engine::Transform& item,
                   engine::Fresh<bool>& inside);
    // The accepted release of a drag under way: `onEndDrag`, and the update handler unhooked.
    // False, and nothing done, when no drag is under way.
    bool ReleaseDrag(bool inside, engine::WiredEvent<>& onEndDrag);
    // The picture back on its own layer and the drag over.
    static void EndDrag(engine::Renderer& graphic, int layerId, engine::Fresh<bool>& inside);
    // Where an item starts or goes back to: its local or its world position.
    static engine::Vector3 PlaceOf(const engine::Transform& item, bool local);
    static ReturnSpace SpaceOf(bool local) {
        return local ? ReturnSpace::Local : ReturnSpace::World;
    }
    // The follow step of an update: the picture on the dragging layer, by name, and the item at
    // the finger plus `offset`.
    void FollowOnLayer(engine::Transform& item, engine::Renderer& graphic,
                       const std::string& layerName, const engine::Finger& finger,
                       const engine::Vector3& offset);

    // Through the audio service; a missing service fails with its lookup error.
    static void PlaySound(const std::string& audioName, bool loop = false);
    static void StopSound(const std::string& audioName);

    engine::Fresh<engine::Ref<engine::Camera>> cam;
    // The last finger world point used to place the item.
    engine::Fresh<engine::Vector3> fingerPos;

private:
    void Dispatch(FingerEventKind kind, const engine::Finger& finger);
    const FingerRule& RuleOf(FingerEventKind kind) const;

    const GestureRow* row_;
    // Sized by the row once; a copy takes a buffer of the same size (what it holds is never read
    // before a query writes it).
    std::vector<engine::RaycastHit2D> hits_;
    FingerHooks hooks_;
    engine::Fresh<float> followDepth_;
    engine::Fresh<engine::RoutineHandle> returnRoutine_;
    engine::Fresh<engine::RoutineHandle> snapRoutine_;
};

}  // namespace Flow::Interaction
