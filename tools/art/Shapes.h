#pragma once
// Shapes as signed distances in pixels: negative inside, positive outside, zero on the edge. A
// picture is painted from them, so every edge is anti-aliased the same way at any size.
//
// Only +, -, ×, ÷ and square roots are used on the way to a pixel (our own sine and cosine
// below), so the same program writes the same bytes on any machine with IEEE doubles.

#include <functional>
#include <vector>

namespace art {

struct Vec {
    double x = 0, y = 0;
    Vec operator+(Vec o) const { return {x + o.x, y + o.y}; }
    Vec operator-(Vec o) const { return {x - o.x, y - o.y}; }
    Vec operator*(double s) const { return {x * s, y * s}; }
};

double Dot(Vec a, Vec b);
double Length(Vec v);

constexpr double kPi = 3.14159265358979323846;
// Taylor series after range reduction: the library's versions may round differently elsewhere.
double Sin(double radians);
double Cos(double radians);
// The point at `degrees` counter-clockwise from +x, `radius` from `centre`.
Vec Polar(Vec centre, double radius, double degrees);

using Shape = std::function<double(Vec)>;

Shape Circle(Vec centre, double radius);
// An axis-aligned box from its centre and half size, corners rounded by `radius`.
Shape RoundedBox(Vec centre, Vec half, double radius);
// A box with its own radius at each corner: bottom-left, bottom-right, top-right, top-left.
Shape RoundedBox4(Vec centre, Vec half, const double (&radii)[4]);
// A stroke from a to b, `width` across, with round ends.
Shape Capsule(Vec a, Vec b, double width);
// A closed polygon, corners in either order around it; sharp corners.
Shape Polygon(std::vector<Vec> corners);
// A round-ended stroke along the arc of `radius` around `centre`, from `fromDegrees` counter-
// clockwise to `toDegrees`.
Shape Arc(Vec centre, double radius, double fromDegrees, double toDegrees, double width);
// A ring: the band of `width` centred on the circle.
Shape Ring(Vec centre, double radius, double width);
// A star of `points` points, the first straight up, its corners rounded by `rounding`.
Shape Star(Vec centre, int points, double outer, double inner, double rounding);

Shape Union(Shape a, Shape b);
Shape Union(std::vector<Shape> shapes);
Shape Intersect(Shape a, Shape b);
// What of `a` lies outside `b`.
Shape Subtract(Shape a, Shape b);
// Grown outwards by `by` pixels (shrunk for a negative one); sharp corners come out round.
Shape Grow(Shape a, double by);
// Turned by `degrees` counter-clockwise about `centre`.
Shape Turn(Shape a, Vec centre, double degrees);
Shape Move(Shape a, Vec by);

}  // namespace art
