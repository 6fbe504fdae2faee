#pragma once
// A file under assets/ that cannot be read. The message names the file and, where it applies, the
// path inside it: "assets/prefabs/Door.json: objects[3].components[1].fields.speed: expected a
// number".

#include <stdexcept>
#include <string>

namespace engine {

class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
