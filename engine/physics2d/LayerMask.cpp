/*
 * Translates between layer names and numbers through the current engine's table, which its
 * PhysicsWorld2D holds. GetMask builds on NameToLayer, a linear search in which the lowest layer
 * wins when two share a name.
 */
#include "engine/physics2d/LayerMask.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics2d/PhysicsWorld2D.h"

namespace engine {

namespace {
std::array<std::string, 32>& Names() {
    return Engine::Current().Get<PhysicsWorld2D>().layerNames;
}
}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
    // Unnamed layers hold empty strings, so without this check an empty name would match the first
    // of them, layer 1 in the default table.
    if (name.empty()) return -1;
    auto& names = Names();
    for (int i = 0; i < kLayerCount; ++i)
        if (names[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string> names) {
    int mask = 0;
    for (const auto& n : names) {
        int layer = NameToLayer(n);
        if (layer < 0)
            Log::Warning("LayerMask::GetMask: no layer is named '" + n + "'");
        else
            mask |= 1 << layer;
    }
    // Layers 0 and 2 give 1 | 4 = 5.
    return mask;
}

void LayerMask::SetLayerName(int layer, const std::string& name) {
    if (layer < 0 || layer >= kLayerCount) throw std::out_of_range("A layer must be in 0..31");
    Names()[layer] = name;
}

void LayerMask::ResetLayerNames() {
    Names() = PhysicsWorld2D::DefaultLayerNames();
}

}  // namespace engine
