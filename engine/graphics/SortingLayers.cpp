/*
 * Looks up and replaces the layer table held by the current RenderWorld. A layer's id is its
 * lasting identity, while its position in the table decides when it is drawn, so reordering the
 * table changes the drawing without touching any renderer's stored id.
 */
#include "engine/graphics/SortingLayers.h"

#include <set>
#include <stdexcept>

#include "engine/graphics/RenderWorld.h"

namespace engine {

namespace {
std::vector<SortingLayer>& Table() {
    return RenderWorld::Current().sortingLayers;
}
}  // namespace

const std::vector<SortingLayer>& SortingLayers::layers() {
    return Table();
}

std::vector<std::string> SortingLayers::Names() {
    std::vector<std::string> out;
    for (const auto& l : Table()) out.push_back(l.name);
    return out;
}

std::vector<SortingLayer> SortingLayers::DefaultTable() {
    return {{kDefaultId, "Default"}, {1, "Interactable"}};
}

void SortingLayers::Set(std::vector<SortingLayer> table) {
    std::set<int> ids;
    std::set<std::string> names;
    bool hasDefault = false;
    for (const auto& l : table) {
        if (l.name.empty()) throw std::invalid_argument("A sorting layer needs a name");
        if (!ids.insert(l.id).second)
            throw std::invalid_argument("Sorting layer id " + std::to_string(l.id) + " repeats");
        if (!names.insert(l.name).second)
            throw std::invalid_argument("Sorting layer '" + l.name + "' repeats");
        // One entry must match on both counts; id 0 under another name does not qualify.
        hasDefault |= l.id == kDefaultId && l.name == "Default";
    }
    if (!hasDefault)
        throw std::invalid_argument("The sorting layers must hold \"Default\" with id 0");
    // Replaced only once every check has passed, so a rejected table leaves the old one in force.
    Table() = std::move(table);
}

int SortingLayers::NameToID(const std::string& name) {
    for (const auto& l : Table())
        if (l.name == name) return l.id;
    return -1;
}

std::string SortingLayers::IDToName(int id) {
    for (const auto& l : Table())
        if (l.id == id) return l.name;
    return {};
}

bool SortingLayers::IsValid(int id) {
    // Works because Set refuses empty names, so an empty result can only mean an unknown id.
    return !IDToName(id).empty();
}

int SortingLayers::GetLayerValueFromID(int id) {
    return LayerValueIn(Table(), id);
}

int SortingLayers::LayerValueIn(const std::vector<SortingLayer>& t, int id) {
    // For ids 5, 0, 2 in that order, id 2 gives 2, while the unknown id 9 gives 1, the place of
    // "Default". Without a default entry the result is 0.
    int fallback = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i].id == id) return static_cast<int>(i);
        if (t[i].id == kDefaultId) fallback = static_cast<int>(i);
    }
    return fallback;
}

}  // namespace engine
