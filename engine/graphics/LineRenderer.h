#pragma once
// A polyline of points with a width and a colour that run from its start to its end, with
// rounded caps and corners of the given vertex counts (0 for square ends and sharp corners).

#include <vector>

#include "engine/graphics/Renderer.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    // World points, or the object's own space when useWorldSpace is off.
    std::vector<Vector3> positions;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    int numCapVertices = 0;
    int numCornerVertices = 0;
    bool useWorldSpace = true;
    // Joins the last point back to the first.
    bool loop = false;

    int positionCount() const { return static_cast<int>(positions.size()); }
    // New points are at the origin.
    void SetPositionCount(int count);
    // Throws std::out_of_range for an index outside 0..positionCount-1.
    void SetPosition(int index, const Vector3& p);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& points) { positions = points; }

    // The width at a fraction 0..1 of the line's length, start to end.
    float WidthAt(float t) const;
    Color ColorAt(float t) const;

    // The points' box, widened by half the widest width; a point at the object's position for an
    // empty line.
    Bounds bounds() const override;

    KW_REFLECT(LineRenderer, Renderer, positions, startWidth, endWidth, startColor, endColor,
               numCapVertices, numCornerVertices, useWorldSpace, loop)
};

}  // namespace engine
