#pragma once
// A camera looking along its transform's forward axis. Screen points are pixels from the
// bottom-left corner (y up) with z the depth in world units in front of the camera.

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/graphics/Ray.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera : public Behaviour {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    // The first enabled camera whose object is tagged "MainCamera", or null.
    static Camera* main();

    bool orthographic = true;
    // Half the visible height in world units (orthographic).
    float orthographicSize = 5.0f;
    // Vertical field of view in degrees (perspective).
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Renderers of the same layer and order are drawn farther along this axis first.
    Vector3 transparencySortAxis{0, 0, 1};
    Color backgroundColor{0, 0, 0, 1};
    // Cameras draw in increasing depth.
    float depth = 0;

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // From the near plane through the screen point.
    Ray ScreenPointToRay(const Vector3& screen) const;

    void OnEnable() final;
    void OnDisable() final;

    KW_REFLECT(Camera, Behaviour, orthographic, orthographicSize, fieldOfView, nearClipPlane,
               farClipPlane, transparencySortAxis, backgroundColor, depth)

private:
    // Half the view's width and height at the given depth.
    void HalfExtents(float depth, float& halfW, float& halfH) const;
};

}  // namespace engine
