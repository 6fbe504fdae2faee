// The desktop drawer's pure pieces: the shown part of a filled image.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/backend/sdl/ImageFill.h"

using namespace engine;

namespace {

// The fan's area and centre of mass (by triangles).
struct Shape {
    float area = 0;
    Vector2 centre;
};

Shape Measure(const std::vector<Vector2>& fan) {
    Shape s;
    Vector2 moment;
    for (size_t i = 1; i + 1 < fan.size(); ++i) {
        Vector2 a = fan[0], b = fan[i], c = fan[i + 1];
        float area = std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        s.area += area;
        moment += (a + b + c) * (area / 3);
    }
    if (s.area > 0) s.centre = moment / s.area;
    return s;
}

}  // namespace

TEST(ImageFillTest, ShownShareAndWhereItLies) {
    using M = Image::FillMethod;
    const Rect square(0, 0, 10, 10);  // centre (5, 5), area 100
    struct Case {
        M method;
        int origin;
        bool clockwise;
        float amount;
        float area;
        Vector2 side;  // the direction from the square's centre the shown part lies in
    };
    for (const Case& c : {
             Case{M::Horizontal, 0, true, 0.3f, 30, {-1, 0}},
             Case{M::Horizontal, 1, true, 0.3f, 30, {1, 0}},
             Case{M::Vertical, 0, true, 0.5f, 50, {0, -1}},
             Case{M::Vertical, 1, true, 0.5f, 50, {0, 1}},
             // From the bottom, clockwise on a y-up screen turns towards the left first.
             Case{M::Radial360, 0, true, 0.25f, 25, {-1, -1}},
             Case{M::Radial360, 0, false, 0.25f, 25, {1, -1}},
             Case{M::Radial360, 0, true, 0.5f, 50, {-1, 0}},
             Case{M::Radial360, 2, true, 0.75f, 75, {1, -1}},  // all but the top-left
             Case{M::Radial180, 0, true, 0.5f, 50, {-1, 0}},
             Case{M::Radial180, 1, false, 0.5f, 50, {0, -1}},
             Case{M::Radial90, 0, true, 0.5f, 50, {-1, 1}},
             Case{M::Radial90, 2, false, 0.5f, 50, {-1, 1}},
         }) {
        SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " origin "
                                        << c.origin << " clockwise " << c.clockwise);
        Shape s = Measure(ImageFill::Fan(square, c.method, c.origin, c.clockwise, c.amount));
        EXPECT_NEAR(s.area, c.area, 1e-3f);
        Vector2 off = s.centre - Vector2(5, 5);
        EXPECT_GT(Vector2::Dot(off, c.side), 0.5f) << off.x << ", " << off.y;
        // Perpendicular to the expected side it leans neither way when the case is symmetric.
        if (c.side.x == 0 || c.side.y == 0) {
            EXPECT_NEAR(Vector2::Dot(off, Vector2(-c.side.y, c.side.x)), 0, 1e-3f);
        }
    }
    for (M m : {M::Horizontal, M::Radial360, M::Radial90}) {
        EXPECT_TRUE(ImageFill::Fan(square, m, 0, true, 0).empty());
        EXPECT_NEAR(Measure(ImageFill::Fan(square, m, 0, true, 1)).area, 100, 1e-3f);
        EXPECT_NEAR(Measure(ImageFill::Fan(square, m, 3, true, 0.999f)).area, 100, 0.5f);
    }
}
