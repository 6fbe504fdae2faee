#pragma once
// A count that moves whenever objects already in the hierarchy change their order in a walk of
// it: a sibling moved, a parent changed, a root moved to another scene. Objects created or
// destroyed leave the order of the others as it was and do not move it. Lists kept in hierarchy
// order (the interface's draw list) sort again only when it moved.

#include <cstdint>

namespace engine {

uint64_t HierarchyOrderVersion();
void HierarchyOrderChanged();

}  // namespace engine
