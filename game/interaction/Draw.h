#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/input/Finger.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/LayerMask.h"
#include "game/interaction/GestureNode.h"
#include "game/services/AudioContainer.h"

namespace Flow::Interaction {

// Waits for one stroke that passes through every waypoint, in any order. The stroke lives in the
// line renderer's points while a finger moves; a release judges it and erases it, so strokes
// never add up. The drawing sound plays while a finger moves and stops when it rests.
//
// Every accepted press counts one drawing finger and every release takes one off (never below
// 0): while any is left the line follows the fingers, so one finger's release leaves a second
// drawing. The end of a run drops them all and empties the line, so a finger still down draws
// nothing after it. The flag is not cleared when a run begins.
class Draw : public GestureNode {
public:
    static constexpr float MinDistanceBetweenTwoPoints = 0.1f;

    // Down: any finger that did not go down over the interface; update and up: any finger.
    static inline const GestureRow kRow = [] {
        GestureRow row;
        row.down = FingerRules::AnyFingerNotStartedOverGui;
        row.update = FingerRules::AnyFinger;
        row.up = FingerRules::AnyFinger;
        row.runHandlers = {FingerEventKind::Down, FingerEventKind::Up};
        row.hitCount = 0;
        row.ownSwitch = {false, false, false};
        return row;
    }();

    // Editor-set.
    engine::Ref<engine::LineRenderer> lineRenderer;
    std::vector<engine::Ref<engine::Collider2D>> waypoints;
    float size = 0.12f;
    std::string drawLayer = "Interactable";
    std::string audioName;
    std::shared_ptr<AudioContainer> audioContainer;  // offers the sound ids in the editor only

    Draw() : GestureNode(kRow) {}

    bool IsDrawOverAllWaypoints() const { return isDrawOverAllWaypoints; }
    // Every waypoint's box holds a point of the line; with no waypoints, a warning and true.
    bool CheckDrawOverAllWaypoints() const;
    void UpdatePoint(const engine::Vector3& point);
    engine::Vector3 LastPoint() const { return lastPoint; }
    int DrawingFingers() const { return drawingFingers; }

    void OnFingerDownHandler(const engine::Finger& finger) override;
    void OnFingerUpdateHandler(const engine::Finger& finger) override;
    void OnFingerUpHandler(const engine::Finger& finger) override;

    // Editor aids.
    void AutoConfigLineRenderer();
    void GenerateWaypoints();
    void AutoConfigAudio() { audioName = "pencil"; }

    KW_REFLECT(Flow::Interaction::Draw, GestureNode, lineRenderer, waypoints, size, drawLayer,
               audioName, audioContainer, AutoConfigLineRenderer, GenerateWaypoints,
               AutoConfigAudio)

protected:
    engine::Ref<engine::Collider2D>& OwnCollider() override { return noCollider; }
    engine::LayerMask& PickMask() override { return unusedMask; }
    bool IsDone() const override { return isDrawOverAllWaypoints; }
    engine::Task<> OnBeginRun(engine::CancellationToken token) override;
    engine::Task<> OnEndRun(engine::CancellationToken token) override;

private:
    void StopDrawing();

    engine::Fresh<engine::Vector3> lastPoint;
    engine::Fresh<bool> isDrawOverAllWaypoints;
    engine::Fresh<int> drawingFingers;
    engine::Ref<engine::Collider2D> noCollider;
    engine::LayerMask unusedMask;
};

}  // namespace Flow::Interaction
