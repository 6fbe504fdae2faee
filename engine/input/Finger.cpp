/*
 * Turns a finger's screen positions into rays, world points and movements through a given camera
 * or the main one.
 */
#include "engine/input/Finger.h"

#include "engine/core/Object.h"
#include "engine/graphics/Camera.h"

namespace engine {

namespace {

const Camera& CameraOrMain(const Camera* camera) {
    if (camera) return *camera;
    if (const Camera* main = Camera::main()) return *main;
    throw MissingReferenceException("A finger needs a main camera: none is enabled");
}

}  // namespace

Vector2 Finger::recentScreenDelta() const {
    // Touch trims the history every frame, so its front is where the swipe window begins.
    return history_.empty() ? Vector2::zero() : screenPosition_ - history_.front().position;
}

Ray Finger::GetRay(const Camera* camera) const {
    return CameraOrMain(camera).ScreenPointToRay(Vector3(screenPosition_));
}

Vector3 Finger::GetWorldPosition(float distance, const Camera* camera) const {
    return CameraOrMain(camera).ScreenToWorldPoint(Vector3(screenPosition_, distance));
}

Vector3 Finger::GetLastWorldPosition(float distance, const Camera* camera) const {
    return CameraOrMain(camera).ScreenToWorldPoint(Vector3(lastScreenPosition_, distance));
}

Vector3 Finger::GetWorldDelta(float distance, const Camera* camera) const {
    // Both points go through the camera as it is now, so the camera's own movement since the
    // previous frame is not counted.
    return GetWorldPosition(distance, camera) - GetLastWorldPosition(distance, camera);
}

}  // namespace engine
