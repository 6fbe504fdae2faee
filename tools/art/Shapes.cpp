/*
 * Shapes are functions from a point to a signed distance: below 0 inside, 0 on the edge, above 0
 * outside. Primitives compute it directly, and the combinators wrap other shapes and alter either
 * the point asked or the distance returned. The closures hold their parameters by value, so a
 * shape can outlive the call that built it. Angles are in degrees at the interface,
 * counterclockwise from +x.
 */
#include "tools/art/Shapes.h"

#include <algorithm>
#include <cmath>

namespace art {

double Dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y;
}

double Length(Vec v) {
    return std::sqrt(Dot(v, v));
}

double Sin(double x) {
    // Into (-pi, pi], then onto the half where the series converges fastest.
    const double twoPi = 2 * kPi;
    x -= twoPi * std::floor((x + kPi) / twoPi);
    // Folding keeps the sine: 3 pi / 4 becomes pi / 4.
    if (x > kPi / 2) x = kPi - x;
    if (x < -kPi / 2) x = -kPi - x;
    double term = x, sum = x, xx = x * x;
    for (int n = 1; n <= 11; ++n) {
        // Each term comes from the last, so no factorials are needed: n = 1 turns x into -x^3 / 6.
        term *= -xx / ((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}

double Cos(double x) {
    return Sin(x + kPi / 2);
}

Vec Polar(Vec centre, double radius, double degrees) {
    double a = degrees * kPi / 180;
    return {centre.x + radius * Cos(a), centre.y + radius * Sin(a)};
}

namespace {

// Distance from p to the segment ab.
double SegmentDistance(Vec p, Vec a, Vec b) {
    Vec pa = p - a, ba = b - a;
    double len2 = Dot(ba, ba);
    // When a and b coincide there is no direction to project on, and t = 0 measures to that point.
    double t = len2 > 0 ? std::clamp(Dot(pa, ba) / len2, 0.0, 1.0) : 0.0;
    return Length(pa - ba * t);
}

double BoxDistance(Vec p, Vec half, double radius) {
    // The radius is cut out of the box, not added to it. With half {10, 10} and radius 4, the
    // point (9, 10) gives q = (3, 4) and distance 5 - 4 = 1: outside, past the rounded corner.
    Vec q{std::fabs(p.x) - half.x + radius, std::fabs(p.y) - half.y + radius};
    Vec outside{std::max(q.x, 0.0), std::max(q.y, 0.0)};
    return Length(outside) + std::min(std::max(q.x, q.y), 0.0) - radius;
}

}  // namespace

Shape Circle(Vec centre, double radius) {
    return [=](Vec p) { return Length(p - centre) - radius; };
}

Shape RoundedBox(Vec centre, Vec half, double radius) {
    return [=](Vec p) { return BoxDistance(p - centre, half, radius); };
}

// Radii run counterclockwise from the lower left: lower left, lower right, upper right, upper
// left.
Shape RoundedBox4(Vec centre, Vec half, const double (&radii)[4]) {
    double r[4] = {radii[0], radii[1], radii[2], radii[3]};
    return [=](Vec p) {
        Vec d = p - centre;
        // Each quarter of the box takes the radius of its own corner.
        int corner = d.y < 0 ? (d.x < 0 ? 0 : 1) : (d.x < 0 ? 3 : 2);
        return BoxDistance(d, half, r[corner]);
    };
}

Shape Capsule(Vec a, Vec b, double width) {
    return [=](Vec p) { return SegmentDistance(p, a, b) - width / 2; };
}

Shape Polygon(std::vector<Vec> v) {
    return [v = std::move(v)](Vec p) {
        double best = 1e300;
        bool inside = false;
        // j trails i and starts at the last corner, which closes the outline. With no corners the
        // loop is skipped and the point counts as far outside.
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
            best = std::min(best, SegmentDistance(p, v[j], v[i]));
            // Crossings of a ray towards +x decide inside or out.
            if ((v[i].y > p.y) != (v[j].y > p.y) &&
                p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
                inside = !inside;
        }
        // An odd number of crossings means inside. Level edges fail the first test above, so its
        // division never meets a zero height.
        return inside ? -best : best;
    };
}

Shape Arc(Vec centre, double radius, double fromDegrees, double toDegrees, double width) {
    double mid = (fromDegrees + toDegrees) / 2 * kPi / 180;
    double half = (toDegrees - fromDegrees) / 2 * kPi / 180;
    double c = Cos(-mid), s = Sin(-mid), ca = Cos(half), sa = Sin(half);
    return [=](Vec p) {
        Vec d = p - centre;
        // The arc's middle turned onto +x; it is symmetric about that axis.
        Vec q{d.x * c - d.y * s, std::fabs(d.x * s + d.y * c)};
        // Within the arc's span the nearest point lies on the circle; beyond it, the nearest is
        // the end point, which rounds the ends.
        double dist = ca * q.y - sa * q.x < 0 ? std::fabs(Length(q) - radius)
                                              : Length(q - Vec{radius * ca, radius * sa});
        return dist - width / 2;
    };
}

Shape Ring(Vec centre, double radius, double width) {
    return [=](Vec p) { return std::fabs(Length(p - centre) - radius) - width / 2; };
}

Shape Star(Vec centre, int points, double outer, double inner, double rounding) {
    std::vector<Vec> corners;
    for (int i = 0; i < points * 2; ++i) {
        // Rounding comes off here and Grow puts it back, so the tips are soft but still reach
        // `outer`. The first tip points straight up.
        double r = (i % 2 == 0 ? outer : inner) - rounding;
        corners.push_back(Polar(centre, r, 90 + 180.0 * i / points));
    }
    return Grow(Polygon(std::move(corners)), rounding);
}

Shape Union(Shape a, Shape b) {
    return [=](Vec p) { return std::min(a(p), b(p)); };
}

Shape Union(std::vector<Shape> shapes) {
    return [shapes = std::move(shapes)](Vec p) {
        // An empty list keeps this huge distance and paints nothing.
        double d = 1e300;
        for (const Shape& s : shapes) d = std::min(d, s(p));
        return d;
    };
}

Shape Intersect(Shape a, Shape b) {
    return [=](Vec p) { return std::max(a(p), b(p)); };
}

Shape Subtract(Shape a, Shape b) {
    return [=](Vec p) { return std::max(a(p), -b(p)); };
}

Shape Grow(Shape a, double by) {
    // Lowering the distance moves the edge outwards; a negative `by` shrinks the shape.
    return [=](Vec p) { return a(p) - by; };
}

Shape Turn(Shape a, Vec centre, double degrees) {
    // The point is turned backwards so that the shape turns forwards. At 90 degrees, a point 10
    // above the centre asks the shape 10 to the right of it.
    double r = -degrees * kPi / 180;
    double c = Cos(r), s = Sin(r);
    return [=](Vec p) {
        Vec d = p - centre;
        return a(centre + Vec{d.x * c - d.y * s, d.x * s + d.y * c});
    };
}

Shape Move(Shape a, Vec by) {
    return [=](Vec p) { return a(p - by); };
}

}  // namespace art
