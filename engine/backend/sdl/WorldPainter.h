#pragma once
// Draws what a camera sees, in its draw order: sprites as textured quads, lines as strips of the
// width they have at each point, meshes as their triangles; then playing particle systems as
// spreading dots.

#include <SDL.h>

#include <vector>

#include "engine/backend/sdl/GeometryBatch.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class LineRenderer;
class MeshRenderer;
class Renderer;
class SpriteRenderer;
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
};

}  // namespace engine
