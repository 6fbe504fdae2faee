/*
 * Stores a line's points and answers its width, colour and world box. WidthAt and ColorAt blend
 * between the two end values, while bounds() recomputes the box from the points on each call, so
 * edits to the public fields need no refresh.
 */
#include "engine/graphics/LineRenderer.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    positions.resize(static_cast<size_t>(std::max(0, count)), Vector3::zero());
}

void LineRenderer::SetPosition(int index, const Vector3& p) {
    if (index < 0 || index >= positionCount())
        throw std::out_of_range("LineRenderer point " + std::to_string(index) + " out of range");
    positions[index] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount())
        throw std::out_of_range("LineRenderer point " + std::to_string(index) + " out of range");
    return positions[index];
}

float LineRenderer::WidthAt(float t) const {
    return Mathf::Lerp(startWidth, endWidth, t);
}

Color LineRenderer::ColorAt(float t) const {
    return Color::Lerp(startColor, endColor, t);
}

Bounds LineRenderer::bounds() const {
    const Transform* t = transform();
    if (positions.empty()) return Bounds(t->position(), Vector3::zero());
    auto world = [&](const Vector3& p) { return useWorldSpace ? p : t->TransformPoint(p); };
    Bounds b(world(positions[0]), Vector3::zero());
    for (const Vector3& p : positions) b.Encapsulate(world(p));
    // The wider end counts, with its sign ignored: widths 0.2 and 0.5 give a half width of 0.25.
    // It is added in world units, unscaled by the transform, on x and y only.
    float half = std::max(std::fabs(startWidth), std::fabs(endWidth)) * 0.5f;
    b.extents += Vector3(half, half, 0);
    return b;
}

}  // namespace engine
