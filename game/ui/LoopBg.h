#pragma once
// An endless scrolling background: each late frame every piece moves a fixed step along the up
// axis of `start`, and a piece that comes within 10 units of `end` jumps back to `start`.

#include <vector>

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

class LoopBg : public engine::Behaviour {
public:
    // Squared distance to `end` within which a piece wraps.
    static constexpr float epsilon = 100.0f;

    std::vector<engine::Ref<engine::Transform>> bgs;
    // Units per frame, not per second.
    float speed = 0;
    engine::Ref<engine::Transform> end;
    engine::Ref<engine::Transform> start;
    engine::Vector3 direction;

    void OnEnable() override;
    void LateUpdate() override;

    KW_REFLECT(LoopBg, engine::Behaviour, bgs, speed, end, start)

private:
    engine::Fresh<bool> ready_;  // start and end are set
};
