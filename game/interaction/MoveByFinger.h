#pragma once

#include <string>

#include "engine/assets/FieldCodec.h"
#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "engine/events/WiredEvent.h"
#include "engine/graphics/Renderer.h"
#include "engine/input/Finger.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/LayerMask.h"
#include "engine/routine/RoutineHandle.h"
#include "game/core/LayerMaskField.h"
#include "game/interaction/GestureNode.h"

namespace Flow::Interaction {

// Makes one object movable by finger along the chosen axes, kept within optional bounds, for
// as long as the level needs it. Its run switches the object's collider on, starts listening to
// fingers and completes at once; the object stays movable after the run until Disable or the
// level's end. With returnToStart every release glides the object back to where the run found
// it.
class MoveByFinger : public GestureNode {
public:
    static constexpr float CAMERA_DISTANCE = 10.0f;

    // Flags: x follows the finger with Horizontal, y with Vertical.
    enum class Axis { Vertical = 2, Horizontal = 4 };

    // The first finger; a press over the interface does not pick the object. The collider goes
    // off at initialisation and on when the run gets going, never off again; the glide back on
    // the global scheduler, from the release point, while elapsed <= returnDuration.
    static inline const GestureRow kRow = [] {
        GestureRow row;
        row.down = FingerRules::FirstFingerNotOverGui;
        row.ownSwitch.beginRun = false;
        row.ownSwitch.endRun = false;
        row.returnRule.onNodeObject = false;
        row.returnRule.fromReleasePoint = true;
        row.returnRule.inclusiveBound = true;
        return row;
    }();

    // Editor-set.
    engine::WiredEvent<> onStartMoving;
    engine::WiredEvent<> onEndMoving;
    engine::WiredEvent<> onReturnToStart;
    engine::Ref<engine::Collider2D> draggable;
    engine::Ref<engine::Renderer> graphic;
    bool returnToStart = false;
    bool localPosition = false;
    float returnDuration = 0;
    std::string draggingLayerName = kDraggingLayerName;
    engine::LayerMask draggableLayer;
    Axis axis = Axis::Horizontal;
    bool horizontalBound = false;
    float leftBound = 0;
    float rightBound = 0;
    bool verticalBound = false;
    float topBound = 0;
    float bottomBound = 0;

    MoveByFinger() : GestureNode(kRow) {}

    // Stops the object following fingers: every handler unhooked. The collider stays on.
    void Disable();

    // Listening to fingers: run, and not disabled since.
    bool IsMovable() const { return IsHooked(FingerEventKind::Down); }
    bool IsFingerDownInsideDraggable() const { return isFingerDownInsideDraggable; }
    const engine::Vector3& StartPos() const { return startPos; }
    bool Follows(Axis a) const { return (static_cast<int>(axis) & static_cast<int>(a)) != 0; }

    // At CAMERA_DISTANCE in front of the camera.
    engine::Vector3 GetFingerWorldPosition(const engine::Finger& finger) const override;

    void OnFingerDownHandler(const engine::Finger& finger) override;
    void OnFingerUpdateHandler(const engine::Finger& finger) override;
    void OnFingerUpHandler(const engine::Finger& finger) override;

    KW_REFLECT(Flow::Interaction::MoveByFinger, GestureNode, onStartMoving, onEndMoving,
               onReturnToStart, draggable, graphic, returnToStart, localPosition, returnDuration,
               draggingLayerName, draggableLayer, axis, horizontalBound, leftBound, rightBound,
               verticalBound, topBound, bottomBound, Disable)

protected:
    engine::Ref<engine::Collider2D>& OwnCollider() override { return draggable; }
    engine::LayerMask& PickMask() override { return draggableLayer; }
    // Nothing to wait for.
    bool IsDone() const override { return true; }

    // Also reads the picture's sorting layer and puts the object inside its bounds.
    engine::Task<> OnInit(engine::CancellationToken token) override;
    // Switches the collider on, records the start, hooks the handlers and completes at once.
    engine::Task<> OnRunning(engine::CancellationToken token) override;

private:
    void MoveObjectFollowAxis(const engine::Finger& finger);
    void ClampInBounds();
    void UpdateDraggablePosition();

    // Run-time state: a copy starts afresh.
    engine::Fresh<engine::Vector3> startPos;
    engine::Fresh<int> originalLayerId;
    engine::Fresh<bool> isFingerDownInsideDraggable;
};

}  // namespace Flow::Interaction

// The axes in level files: one name ("Horizontal"), a list of names (["Horizontal",
// "Vertical"]) or the flags' number.
template <>
struct engine::FieldCodec<Flow::Interaction::MoveByFinger::Axis> {
    static void Read(Flow::Interaction::MoveByFinger::Axis& axis, const engine::Json& j,
                     engine::ReadContext& ctx);
};
