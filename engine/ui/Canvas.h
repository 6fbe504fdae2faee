#pragma once
// The root of a tree of interface elements: they are drawn and take taps only while every canvas
// above them is enabled. A root canvas covers the screen, a unit a pixel unless a CanvasScaler on
// it says otherwise; a canvas inside another draws with its parent's sorting order unless it
// overrides it. Among canvases, overlays are on top, then the
// higher sorting order; within one, later siblings are on top.

#include <array>
#include <cstdint>

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "engine/data/EnumNames.h"
#include "engine/graphics/Camera.h"

namespace engine {

class GameObject;

enum class RenderMode {
    ScreenSpaceOverlay,  // world units are screen pixels, drawn over everything
    ScreenSpaceCamera,   // a screen-sized plane `planeDistance` in front of the render camera
    WorldSpace,          // placed by its transform, seen through the render camera
};
ENGINE_ENUM_NAMES(RenderMode, ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace)

class Canvas : public Behaviour {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // The render camera. A screen-space camera canvas without one acts as an overlay; a world
    // canvas without one is seen through the main camera.
    Ref<Camera> worldCamera;
    float planeDistance = 100;
    int sortingOrder = 0;
    // A nested canvas with this set sorts by its own order.
    bool overrideSorting = false;

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The order this canvas draws with: its own when it is a root or overrides, else its parent
    // canvas's.
    int effectiveSortingOrder() const;
    // The camera that taps on this canvas are seen through; null for an overlay.
    Camera* eventCamera() const;

    // Places root canvases over the screen and lays out every layout group now, rather than at
    // the end of the frame.
    static void ForceUpdateCanvases();

    // The nearest canvas at or above the object, enabled or not; null for none.
    static Canvas* Find(const GameObject* go);
    // The object is under at least one canvas and every canvas above it is enabled.
    static bool IsShown(const GameObject* go);

    void OnEnable() override;
    void OnDisable() override;

    KW_REFLECT(Canvas, Behaviour, renderMode, worldCamera, planeDistance, sortingOrder,
               overrideSorting)

private:
    friend class UISystem;
    // What a root canvas was last placed for: the screen, its camera's pose and lens, its own
    // values and its scaler's factor, and the version of its rectangle after the placing. While
    // they stand, placing it again would change nothing.
    struct Placement {
        bool valid = false;
        int width = 0, height = 0;
        const Camera* camera = nullptr;
        bool orthographic = false;
        RenderMode mode = RenderMode::ScreenSpaceOverlay;
        // Compared exactly: the camera's position and rotation, its size and field of view, the
        // plane distance and the scale factor.
        std::array<float, 11> values{};
        uint64_t rectVersion = 0;
        bool operator==(const Placement&) const = default;
    };
    Fresh<Placement> placed_;
};

}  // namespace engine
