/*
 * Keeps a renderer listed in the current RenderWorld while it is enabled, and translates its
 * sorting layer between id and name. It also gives derived classes the conversion from a local box
 * to a world box.
 */
#include "engine/graphics/Renderer.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/graphics/RenderWorld.h"
#include "engine/graphics/SortingLayers.h"

namespace engine {

std::string Renderer::sortingLayerName() const {
    return SortingLayers::IDToName(sortingLayerID);
}

void Renderer::SetSortingLayerName(const std::string& layerName) {
    int id = SortingLayers::NameToID(layerName);
    if (id < 0) {
        Log::Warning("Unknown sorting layer '" + layerName + "' on '" + name + "'; layer kept");
        return;
    }
    sortingLayerID = id;
}

void Renderer::OnEnable() {
    RenderWorld::Current().Add(this);
}
void Renderer::OnDisable() {
    RenderWorld::Current().Remove(this);
}

Bounds Renderer::TransformBounds(const Bounds& local) const {
    const Transform* t = transform();
    Vector3 lo = local.min(), hi = local.max();
    Bounds out(t->TransformPoint(lo), Vector3::zero());
    // The bits of `i` pick the corner: 5 is binary 101, giving hi.x, lo.y, hi.z. Corner 0 seeds
    // the box above. All eight are needed because a rotation can make any of them the outermost.
    for (int i = 1; i < 8; ++i)
        out.Encapsulate(t->TransformPoint(
            {(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z}));
    return out;
}

}  // namespace engine
