#pragma once
// A count that moves whenever what is active may have changed: an object's activeInHierarchy
// flipped, a behaviour switched on or off, a component attached to an object, an object or a
// component destroyed. Lists that pick out what is active and shown (the interface's draw list)
// pick again only when it moved.

#include <cstdint>

namespace engine {

uint64_t ActivityVersion();
void ActivityChanged();

}  // namespace engine
