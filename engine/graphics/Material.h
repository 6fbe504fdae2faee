#pragma once
// What a renderer or a text draws with: a named shader, a colour and a main texture. A data
// asset, so a file can name one (a text's font material: its face colour tints the glyphs).

#include <memory>
#include <string>

#include "engine/assets/DataAsset.h"
#include "engine/assets/Reflection.h"
#include "engine/graphics/Texture2D.h"
#include "engine/math/Color.h"

namespace engine {

class Material : public DataAsset {
public:
    Material() = default;
    explicit Material(std::string shader) : shaderName(std::move(shader)) {}

    std::string shaderName;
    // The face colour: multiplies the colour of what is drawn with it.
    Color color = Color::white();
    std::shared_ptr<Texture2D> mainTexture;

    KW_REFLECT(Material, DataAsset, shaderName, color)
};

}  // namespace engine
