#pragma once
// A path for a position tween: the points it passes, and how the way between them is drawn. A
// path tween starts from where its object stands, so the object's position is the path's first
// point and the path's own points follow.

#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

enum class PathKind : unsigned char {
    Linear,      // straight lines through the points
    CatmullRom,  // a smooth curve through the points
    // Cubic segments: the points come in threes (first control, second control, end point); a
    // short last group is drawn as straight lines.
    CubicBezier,
};

// Which coordinates a path tween moves. The 2D modes leave the third coordinate as it is.
enum class PathMode : unsigned char {
    Full3D,
    TopDown2D,       // x and z
    Sidescroller2D,  // x and y
};

class Path {
public:
    Path() = default;
    // Subdivisions: straight pieces drawn per segment of a curved kind (at least 1).
    explicit Path(std::vector<Vector3> points, PathKind kind = PathKind::Linear,
                  int subdivisions = 1);

    const std::vector<Vector3>& points() const { return points_; }
    PathKind kind() const { return kind_; }
    int subdivisions() const { return subdivisions_; }

    // The polyline the object follows from `start`: start first, the last point last.
    void Sample(const Vector3& start, std::vector<Vector3>& out) const;

private:
    std::vector<Vector3> points_;
    PathKind kind_ = PathKind::Linear;
    int subdivisions_ = 1;
};

}  // namespace engine
