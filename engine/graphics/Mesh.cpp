/*
 * Holds mesh data behind setters that validate before they store, so a rejected call leaves the
 * mesh as it was. Vertices must be set first, because the other setters check their input against
 * the current vertex count. Passing an empty span to the uv or colour setter removes that data.
 */
#include "engine/graphics/Mesh.h"

#include <stdexcept>

namespace engine {

void Mesh::SetVertices(std::span<const Vector3> vertices) {
    // With an unchanged count the existing triangles, uv and colours still fit, so a mesh can be
    // deformed without Clear().
    bool recount = vertices.size() != vertices_.size();
    if (recount && (!triangles_.empty() || !uv_.empty() || !colors_.empty()))
        throw std::invalid_argument("Mesh '" + name +
                                    "': clear it before changing the vertex count");
    vertices_.assign(vertices.begin(), vertices.end());
    RecalculateBounds();
}

void Mesh::SetUVs(std::span<const Vector2> uv) {
    if (!uv.empty() && uv.size() != vertices_.size())
        throw std::invalid_argument("Mesh '" + name + "': one uv per vertex");
    uv_.assign(uv.begin(), uv.end());
}

void Mesh::SetColors(std::span<const Color> colors) {
    if (!colors.empty() && colors.size() != vertices_.size())
        throw std::invalid_argument("Mesh '" + name + "': one colour per vertex");
    colors_.assign(colors.begin(), colors.end());
}

void Mesh::SetTriangles(std::span<const int> triangles) {
    if (triangles.size() % 3 != 0)
        throw std::invalid_argument("Mesh '" + name + "': triangles come in threes");
    for (int i : triangles)
        if (i < 0 || i >= vertexCount())
            throw std::invalid_argument("Mesh '" + name + "': triangle index " + std::to_string(i) +
                                        " names no vertex");
    triangles_.assign(triangles.begin(), triangles.end());
}

void Mesh::Clear() {
    vertices_.clear();
    uv_.clear();
    colors_.clear();
    triangles_.clear();
    bounds_ = Bounds();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starts at a real vertex, not at the origin, which would stretch the box of a mesh that lies
    // away from it.
    bounds_ = Bounds(vertices_[0], Vector3::zero());
    for (const Vector3& v : vertices_) bounds_.Encapsulate(v);
}

}  // namespace engine
