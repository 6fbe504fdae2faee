#pragma once
// Draws what a camera sees, in its draw order: sprites as textured quads, lines as strips of the
// width they have at each point, meshes as their triangles; then playing particle systems as
// spreading dots, after the skeletons, whose slots show their attachments' sprites.

#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/GeometryBatch.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class LineRenderer;
class MeshRenderer;
class Renderer;
class Sprite;
class SpriteRenderer;
class Transform;
class TexturePool;

class WorldPainter {
public:
    WorldPainter(SDL_Renderer* renderer, TexturePool& textures)
        : renderer_(renderer), textures_(textures) {}

    // `list` is the camera's draw list; `windowHeight` in pixels.
    void Draw(const Camera& camera, const std::vector<Renderer*>& list, int windowHeight);

private:
    void DrawSprite(const SpriteRenderer& r);
    void DrawLine(const LineRenderer& r);
    void DrawMesh(const MeshRenderer& r);
    void DrawParticles();
    // Each slot's attachment names a sprite, drawn at the slot's offset and turn.
    void DrawSkeletons();
    std::shared_ptr<Sprite> SlotSprite(const std::string& path);
    void DrawSlot(const Transform& t, const Sprite& sprite, Vector2 offset, float turn,
                  const Color& color);
    // In window pixels; false behind a perspective camera.
    bool Project(const Vector3& world, Vector2& window, float* depth = nullptr) const;
    // Screen pixels a world unit covers at the depth.
    float PixelsPerUnit(float depth) const;
    void Disc(Vector2 centre, float radius, SDL_Color color);

    SDL_Renderer* renderer_;
    TexturePool& textures_;
    GeometryBatch batch_;
    const Camera* camera_ = nullptr;
    int height_ = 0;
    std::map<std::string, std::shared_ptr<Sprite>> slotSprites_;
};

}  // namespace engine
