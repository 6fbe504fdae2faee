#pragma once

#include <string>
#include <typeindex>

namespace engine {

// A type's name as written in code ("engine::Transform"), for messages; the compiler's own name
// when it cannot be read back.
std::string ReadableTypeName(std::type_index type);

}  // namespace engine
