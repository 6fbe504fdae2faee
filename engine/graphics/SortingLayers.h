#pragma once
// The sorting-layer table: named layers with fixed ids, drawn in table order (the first layer is
// drawn first, behind the others). Kept per engine; the game sets it from its settings. The
// table always holds "Default" with id 0.

#include <string>
#include <vector>

namespace engine {

struct SortingLayer {
    int id = 0;
    std::string name;
};

class SortingLayers {
public:
    static constexpr int kDefaultId = 0;

    // In drawing order.
    static const std::vector<SortingLayer>& layers();
    static std::vector<std::string> Names();
    // Replaces the table. Throws std::invalid_argument when a name or an id repeats, a name is
    // empty, or "Default" with id 0 is missing.
    static void Set(std::vector<SortingLayer> table);
    // The table an engine starts with: "Default" (0), then "Interactable" (1).
    static std::vector<SortingLayer> DefaultTable();

    // -1 for an unknown name.
    static int NameToID(const std::string& name);
    // Empty for an unknown id.
    static std::string IDToName(int id);
    static bool IsValid(int id);
    // The layer's place in the drawing order; an unknown id is drawn as "Default".
    static int GetLayerValueFromID(int id);
    // The same in a given table.
    static int LayerValueIn(const std::vector<SortingLayer>& table, int id);
};

}  // namespace engine
