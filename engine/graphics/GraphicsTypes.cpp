/*
 * Makes the graphics components and Material known to the given type registry, then adds loaders
 * that turn a .png into a texture or a sprite. The asset kinds go to the single AssetKindRegistry
 * instance, whichever type registry was passed in.
 */
#include "engine/graphics/GraphicsTypes.h"

#include <filesystem>

#include "engine/assets/AssetKindRegistry.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteImport.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/Texture2D.h"

namespace engine {

void RegisterGraphicsTypes(TypeRegistry& registry) {
    registry.Register<Camera>();
    registry.Register<SpriteRenderer>();
    registry.Register<LineRenderer>();
    registry.Register<MeshFilter>();
    registry.Register<MeshRenderer>();
    registry.Register<Material>();

    auto& kinds = AssetKindRegistry::Instance();
    kinds.Register<Texture2D>("texture", {".png"}, [](const AssetRequest& r) {
        // Named by the file alone, as data assets are: "sprites/ui/star.png" is "star".
        return Texture2D::LoadImage(r.ReadBytes(), std::filesystem::path(r.path).stem().string());
    });
    // Both kinds claim .png, so the extension alone does not tell which loader a path needs.
    kinds.Register<Sprite>("sprite", {".png"}, &LoadSpriteAsset);
}

}  // namespace engine
