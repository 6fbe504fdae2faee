#pragma once
// Physics layers: the 32 object layers by number, with names from a table kept per engine (the
// game sets it from its settings). A mask has bit n set for layer n.

#include <initializer_list>
#include <string>

namespace engine {

struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int v) : value(v) {}
    constexpr operator int() const { return value; }

    static constexpr int kLayerCount = 32;

    // -1 for a name no layer has.
    static int NameToLayer(const std::string& name);
    // Empty for an unnamed layer or a number outside 0..31.
    static std::string LayerToName(int layer);
    // The mask of the named layers; an unknown name adds nothing and logs a warning.
    static int GetMask(std::initializer_list<std::string> names);
    template <class... Names>
    static int GetMask(const Names&... names) {
        return GetMask({std::string(names)...});
    }

    // Names a layer (an empty name clears it). Throws std::out_of_range outside 0..31.
    static void SetLayerName(int layer, const std::string& name);
    // Every layer unnamed but "Default" (0) and "Ignore Raycast" (2), as an engine starts.
    static void ResetLayerNames();
};

}  // namespace engine
