#pragma once

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"

// A level's hint provider, referenced by its LevelPlayer. The requests return at once; showing a
// page or acting a hint out goes on asynchronously and nobody waits for it.
class Hint : public engine::Behaviour {
public:
    // Prepares the hints; may be called again.
    virtual void Init() {}
    // Gives the player the next hint that is still useful.
    virtual void GetNextHint() = 0;
    // Gives the player the whole answer.
    virtual void GetAnswer() = 0;
    // Takes out the hint at `index` once the player no longer needs it (a level node, or a drag
    // that found one of several right answers).
    virtual void RemoveHint(int index) = 0;

    KW_REFLECT(Hint, engine::Behaviour, GetNextHint, GetAnswer)
};
