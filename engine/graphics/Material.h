#pragma once
// What a renderer draws with: a named shader, a tint and a main texture.

#include <memory>
#include <string>

#include "engine/graphics/Texture2D.h"
#include "engine/math/Color.h"

namespace engine {

class Material {
public:
    explicit Material(std::string shader) : shaderName(std::move(shader)) {}

    std::string name;
    std::string shaderName;
    Color color = Color::white();
    std::shared_ptr<Texture2D> mainTexture;
};

}  // namespace engine
