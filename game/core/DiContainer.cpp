/*
 * Keeps the registered objects in one process-wide table and finds them by exact type, so an
 * object registered under an interface is not found under its concrete class.
 */
#include "game/core/DiContainer.h"

#include "engine/core/ProcessTables.h"

std::unordered_map<std::type_index, DiContainer::Entry>& DiContainer::Dependencies() {
    // Built on the first call, so code that runs during static initialisation can already use the
    // table.
    static std::unordered_map<std::type_index, Entry> table;
    return table;
}

std::shared_ptr<void> DiContainer::Resolve(std::type_index type) {
    auto& table = Dependencies();
    auto it = table.find(type);
    if (it == table.end())
        throw std::out_of_range("The given key '" + ShortTypeName(type) +
                                "' was not present in the dictionary.");
    return it->second.object;
}

bool DiContainer::Has(std::type_index type) {
    return Dependencies().count(type) > 0;
}

void DiContainer::Clear() {
    Dependencies().clear();
}

namespace {
// Initialised for its side effect, which hands the engine a function that empties the table.
const bool kDiContainerTable = engine::RegisterProcessTable([] { DiContainer::Clear(); });
}
