#pragma once
// How an image file becomes a sprite. Import settings may sit beside the image, in the same name
// with ".json" added ("panel.png.json"):
//
//     {"pixelsPerUnit": 100, "pivot": [0.5, 0.5], "rect": [x, y, w, h], "border": [l, b, r, t]}
//
// every member optional. Without the file the sprite covers the whole image, pivot at the centre,
// 100 pixels per unit, no border.

#include <memory>
#include <optional>
#include <string>

#include "engine/assets/TypeInfo.h"
#include "engine/graphics/Sprite.h"

namespace engine {

struct AssetRequest;

struct SpriteImportSettings {
    float pixelsPerUnit = 100;
    Vector2 pivot{0.5f, 0.5f};
    // In texels from the image's bottom-left corner; the whole image when empty.
    std::optional<Rect> rect;
    // In texels: left, bottom, right, top.
    SpriteBorder border;

    // An unknown member or a value of the wrong shape is an AssetError naming `file`.
    static SpriteImportSettings Read(const Json& doc, const std::string& file);
    // The settings file of an image on disk: ".json" added to its path.
    static std::string PathFor(const std::string& imagePath);
};

// The "sprite" asset kind: the image and its import settings, if it has any. A sprite the
// settings do not fit on the image (a rectangle outside it, a border wider than the rectangle) is
// an AssetError naming the settings file.
std::shared_ptr<Sprite> LoadSpriteAsset(const AssetRequest& request);

}  // namespace engine
