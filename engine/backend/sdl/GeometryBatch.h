#pragma once
// Triangles in window pixels (y down), drawn with one call. Everything the desktop backend draws
// goes through here: sprites, lines, meshes and interface rectangles.

#include <SDL.h>

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class GeometryBatch {
public:
    static SDL_Color ToSdl(const Color& c);
    // A screen point (pixels from the bottom-left, y up) in window pixels (from the top-left).
    static Vector2 ToWindow(float x, float y, int windowHeight) {
        return {x, static_cast<float>(windowHeight) - y};
    }

    // Returns the index of the vertex for the triangles that follow.
    int Add(Vector2 point, Vector2 uv, SDL_Color color);
    void Triangle(int a, int b, int c);
    // A fan over vertices first..first+count-1 (see ImageFill).
    void Fan(int first, int count);
    // Four triangles around the quad's centre. SDL's software renderer takes two triangles that
    // make an upright rectangle for a plain copy, which loses a texture turned upside down.
    void Quad(int a, int b, int c, int d);

    // A quad, corners in order around it with their texture points. A textured one that is a
    // turned, mirrored or scaled rectangle of its texture is drawn as a copy of that rectangle:
    // SDL's software renderer maps textures onto triangles in whole texels and gets mirrored
    // ones wrong. Anything else goes as triangles.
    void DrawQuad(SDL_Renderer* renderer, SDL_Texture* texture, const Vector2 (&corners)[4],
                  const Vector2 (&uvs)[4], SDL_Color color);

    bool empty() const { return indices_.empty(); }
    void Clear() {
        vertices_.clear();
        indices_.clear();
    }
    // Draws and empties the batch; `texture` may be null for plain colours.
    void Draw(SDL_Renderer* renderer, SDL_Texture* texture);

private:
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
