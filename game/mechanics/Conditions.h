#pragma once

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"

namespace Flow::Conditions {

// One yes/no test that a condition wait asks at each of its polls.
class Condition : public engine::Behaviour {
public:
    virtual bool CheckCondition() = 0;

    KW_REFLECT(Flow::Conditions::Condition, engine::Behaviour)
};

// Holds while the target's world position lies in the box around `bound`, depth included: a
// target in front of the area is not in it.
class ConditionObjectInArea : public Condition {
public:
    // Editor-set.
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Collider2D> bound;

    bool CheckCondition() override;

    KW_REFLECT(Flow::Conditions::ConditionObjectInArea, Condition, target, bound)
};

}  // namespace Flow::Conditions
