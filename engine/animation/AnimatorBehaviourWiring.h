#pragma once
// What a scene file wires into the behaviours of its animator's controller: a controller file
// cannot name the scene's objects, so the animator's component carries, per behaviour, the
// animator it speaks of and the listeners it calls. Applied to the animator's own copies of the
// behaviours whenever they are made.

#include <string>

#include "engine/assets/Reflection.h"
#include "engine/core/Ref.h"
#include "engine/events/WiredEvent.h"

namespace engine {

class Animator;

struct AnimatorBehaviourWiring {
    int layer = 0;
    std::string state;       // the state's name in that layer
    int index = 0;           // which behaviour of the state, in its list
    Ref<Animator> animator;  // unset: the animator the copy is made for
    WiredEvent<> onStateEntered;
    KW_STRUCT(AnimatorBehaviourWiring, layer, state, index, animator, onStateEntered)
};

}  // namespace engine
