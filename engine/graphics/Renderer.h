#pragma once
// Base of everything drawn in the world: the sorting layer and order that place it in the draw
// order, the material and the world bounds.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/graphics/Material.h"
#include "engine/math/Bounds.h"

namespace engine {

class Renderer : public Behaviour {
public:
    // An id of the sorting-layer table; an id the table does not know is drawn as "Default".
    int sortingLayerID = 0;
    // Order within the sorting layer: higher is drawn later, in front.
    int sortingOrder = 0;
    std::shared_ptr<Material> material;

    std::string sortingLayerName() const;
    // An unknown name leaves the layer as it is and logs a warning.
    void SetSortingLayerName(const std::string& name);

    // World-space box around what is drawn.
    virtual Bounds bounds() const = 0;

    void OnEnable() final;
    void OnDisable() final;

    // Place in the render world's list and the enabling sequence.
    struct Slot {
        int index = -1;
        uint64_t serial = 0;
    };
    Slot& renderSlot() { return slot_; }
    const Slot& renderSlot() const { return slot_; }

    KW_REFLECT(Renderer, Behaviour, sortingLayerID, sortingOrder)

protected:
    // The world box of a local box under this object's transform.
    Bounds TransformBounds(const Bounds& local) const;

private:
    Fresh<Slot> slot_;  // a copy starts unregistered
};

}  // namespace engine
