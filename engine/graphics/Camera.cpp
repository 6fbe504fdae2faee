/*
 * Converts between screen pixels and world points, with HalfExtents giving the size of the view at
 * a depth for both directions. Sizes come from Screen, so results follow its current width and
 * height. A camera is registered with RenderWorld only while enabled, and main() asks there.
 */
#include "engine/graphics/Camera.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/graphics/RenderWorld.h"
#include "engine/graphics/Screen.h"
#include "engine/math/Mathf.h"

namespace engine {

Camera* Camera::main() {
    return RenderWorld::Current().mainCamera();
}

int Camera::pixelWidth() const {
    return Screen::width();
}
int Camera::pixelHeight() const {
    return Screen::height();
}
float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

void Camera::HalfExtents(float d, float& halfW, float& halfH) const {
    // An orthographic view has the same size at any depth, so d counts only in perspective: 60
    // degrees at depth 10 gives a half height of about 5.77.
    halfH = orthographic ? orthographicSize : d * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    halfW = halfH * aspect();
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Transform* t = transform();
    float halfW, halfH;
    HalfExtents(screen.z, halfW, halfH);
    // Maps pixels to -1..1 across the view: x = 600 on a width of 800 gives 0.5, halfway from the
    // centre to the right edge.
    float nx = screen.x / static_cast<float>(pixelWidth()) * 2.0f - 1.0f;
    float ny = screen.y / static_cast<float>(pixelHeight()) * 2.0f - 1.0f;
    return t->position() + t->right() * (nx * halfW) + t->up() * (ny * halfH) +
           t->forward() * screen.z;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Transform* t = transform();
    Vector3 local = t->InverseTransformDirection(world - t->position());
    float halfW, halfH;
    HalfExtents(local.z, halfW, halfH);
    // In perspective the view shrinks to nothing at depth 0; such a point lands at the screen
    // centre instead of dividing by zero.
    float nx = halfW != 0 ? local.x / halfW : 0.0f;
    float ny = halfH != 0 ? local.y / halfH : 0.0f;
    return {(nx + 1.0f) * 0.5f * static_cast<float>(pixelWidth()),
            (ny + 1.0f) * 0.5f * static_cast<float>(pixelHeight()), local.z};
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    Vector3 origin = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    if (orthographic) return Ray(origin, transform()->forward());
    // In perspective the direction runs from the camera to the near plane point, so nearClipPlane
    // must not be 0, or the direction would vanish.
    return Ray(origin, origin - transform()->position());
}

void Camera::OnEnable() {
    RenderWorld::Current().Add(this);
}
void Camera::OnDisable() {
    RenderWorld::Current().Remove(this);
}

}  // namespace engine
