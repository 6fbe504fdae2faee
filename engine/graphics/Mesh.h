#pragma once
// Triangles over vertices with texture coordinates (and optional colours), in the object's space.
// The setters keep the mesh whole: every triangle index names a vertex, and uv and colours are
// either empty or one per vertex; a call that would break that throws std::invalid_argument.

#include <span>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Mesh {
public:
    std::string name;

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<int>& triangles() const { return triangles_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    // A new vertex count needs Clear() first when triangles, uv or colours are set.
    void SetVertices(std::span<const Vector3> vertices);
    void SetUVs(std::span<const Vector2> uv);
    void SetColors(std::span<const Color> colors);
    // Three indices a triangle, each naming a vertex.
    void SetTriangles(std::span<const int> triangles);
    void Clear();

    // The box around the vertices, kept up to date by SetVertices.
    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();

private:
    std::vector<Vector3> vertices_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<int> triangles_;
    Bounds bounds_;
};

}  // namespace engine
