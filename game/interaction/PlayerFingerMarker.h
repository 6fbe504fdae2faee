#pragma once

#include <vector>

#include "engine/assets/Reflection.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/graphics/Camera.h"
#include "engine/input/Finger.h"
#include "game/interaction/GestureNode.h"

// Shows a marker for one second of game time wherever any finger goes down, while enabled.
// Markers are copies of the template made under this object as needed and kept for reuse, so the
// pool holds as many as were ever shown at once. They wait in scaled time: with the game paused
// they stay. When this object goes its markers go with it and their waits end, touching
// nothing.
class PlayerFingerMarker : public engine::Behaviour {
public:
    static constexpr float kShowSeconds = 1.0f;

    // Editor-set.
    engine::Ref<engine::GameObject> marker;
    engine::Ref<engine::Camera> cam;  // the main camera when empty

    void OnEnable() override;
    void OnDisable() override;

    void OnFingerDownHandler(const engine::Finger& finger);
    // A marker from the pool, a new copy when it is empty.
    engine::GameObject* GetMarker();
    size_t PoolSize() const { return pools.size(); }

    KW_REFLECT(PlayerFingerMarker, engine::Behaviour, marker, cam)

private:
    engine::Task<> ShowMarker(engine::Vector3 at);

    // Markers not in use, the last put back on top. Room for 30 from the start.
    engine::Fresh<std::vector<engine::Ref<engine::GameObject>>> pools;
    Flow::Interaction::FingerHooks hooks;
};
