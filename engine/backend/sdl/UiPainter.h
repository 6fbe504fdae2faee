#pragma once
// Draws the interface over the world, bottom element first: images as tinted (textured)
// rectangles cut to their fill or sliced by their sprite's border, texts in the desktop font with
// their rich-text tags left out, each faded by its canvas groups and clipped by the masks above it.

#include <SDL.h>

#include <vector>

#include "engine/backend/sdl/GeometryBatch.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Camera;
class Graphic;
class Image;
class RectTransform;
class Text;
class TextCache;
class TexturePool;

class UiPainter {
public:
    UiPainter(SDL_Renderer* renderer, TexturePool& textures, TextCache& texts)
        : renderer_(renderer), textures_(textures), texts_(texts) {}

    // An element drawn in the last frame, and the box around its rectangle in window pixels
    // (from the top-left corner, y down, as the picture's rows run).
    struct Placed {
        const Graphic* graphic;
        Rect box;
    };

    // `list` bottom first (the interface's draw list); `windowHeight` in pixels.
    void Draw(const std::vector<Graphic*>& list, int windowHeight);
    // What the last Draw drew, bottom first; its pointers are good until the next frame's steps.
    const std::vector<Placed>& placed() const { return placed_; }

private:
    // A point of the element's own rectangle space in window pixels; false behind the camera.
    bool ToWindow(const RectTransform& rt, const Camera* camera, Vector2 local,
                  Vector2& window) const;
    void Place(const Graphic& g, const Camera* camera);
    // False when the element is not to be drawn at all (hidden mask graphic, clipped away).
    bool SetClip(const Graphic& g, const Camera* camera);
    void DrawImage(const Image& image, const Camera* camera, float alpha);
    void DrawText(const Text& text, const Camera* camera, float alpha);

    SDL_Renderer* renderer_;
    TexturePool& textures_;
    TextCache& texts_;
    GeometryBatch batch_;
    int height_ = 0;
    std::vector<Placed> placed_;
};

}  // namespace engine
