/*
 * Requires both references to be alive at each call, before either is read for the bounds test.
 */
#include "game/mechanics/Conditions.h"

#include "game/core/EditorReference.h"

namespace Flow::Conditions {

bool ConditionObjectInArea::CheckCondition() {
    RequireReference(*this, target.alive(), "target");
    RequireReference(*this, bound.alive(), "bound");
    return bound->bounds().Contains(target->position());
}

}  // namespace Flow::Conditions
