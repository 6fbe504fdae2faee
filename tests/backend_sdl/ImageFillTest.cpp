// The desktop drawer's pure pieces: the shown part of a filled image and the slices of a sliced
// one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/backend/sdl/ImageFill.h"
#include "engine/backend/sdl/NineSlice.h"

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

namespace {

// The slices' edges along one axis, from their positions and from their texture coordinates.
struct Grid {
    std::vector<float> xs, ys, us, vs;
};

Grid Edges(const std::vector<NineSlice::Quad>& quads) {
    Grid g;
    auto add = [](std::vector<float>& v, float a, float b) {
        for (float f : {a, b})
            if (std::find(v.begin(), v.end(), f) == v.end()) v.push_back(f);
        std::sort(v.begin(), v.end());
    };
    for (const NineSlice::Quad& q : quads) {
        add(g.xs, q.position.xMin(), q.position.xMax());
        add(g.ys, q.position.yMin(), q.position.yMax());
        add(g.us, q.uv.xMin(), q.uv.xMax());
        add(g.vs, q.uv.yMin(), q.uv.yMax());
    }
    return g;
}

// Texture coordinates come out of sums and differences of fractions: equal to a rounding.
testing::AssertionResult Near(const std::vector<float>& got, const std::vector<float>& want) {
    bool same = got.size() == want.size();
    for (size_t i = 0; same && i < got.size(); ++i) same = std::fabs(got[i] - want[i]) < 1e-6f;
    if (same) return testing::AssertionSuccess();
    testing::Message m;
    for (float f : got) m << f << " ";
    return testing::AssertionFailure() << "got " << m;
}

testing::AssertionResult Near(const Rect& got, const Rect& want) {
    return Near(std::vector<float>{got.x, got.y, got.width, got.height},
                std::vector<float>{want.x, want.y, want.width, want.height});
}

float Area(const std::vector<NineSlice::Quad>& quads) {
    float a = 0;
    for (const NineSlice::Quad& q : quads) a += q.position.width * q.position.height;
    return a;
}

}  // namespace

TEST(NineSliceTest, CornersKeepTheirSizeAndTheMiddleStretches) {
    using V = std::vector<float>;
    auto atlas = std::make_shared<Texture2D>(32, 16);
    // Borders left 2, bottom 3, right 4, top 5 texels of a 12 x 10 rectangle at (8, 4).
    auto sprite = Sprite::Create(atlas, Rect(8, 4, 12, 10), {0.5f, 0.5f}, 100, {2, 3, 4, 5});
    auto quads = NineSlice::Quads(Rect(10, 20, 100, 50), *sprite);
    ASSERT_EQ(quads.size(), 9u);
    Grid g = Edges(quads);
    EXPECT_EQ(g.xs, (V{10, 12, 106, 110}));
    EXPECT_EQ(g.ys, (V{20, 23, 65, 70}));
    EXPECT_TRUE(Near(g.us, V{8 / 32.0f, 10 / 32.0f, 16 / 32.0f, 20 / 32.0f})) << "inside the atlas";
    EXPECT_TRUE(Near(g.vs, V{4 / 16.0f, 7 / 16.0f, 9 / 16.0f, 14 / 16.0f}));
    EXPECT_FLOAT_EQ(Area(quads), 100 * 50) << "the slices tile the rectangle";
    // Bottom row first, from the left: the first is the lower-left corner, the last the
    // upper-right.
    EXPECT_EQ(quads.front().position, Rect(10, 20, 2, 3));
    EXPECT_EQ(quads.back().position, Rect(106, 65, 4, 5));
    EXPECT_TRUE(Near(quads[4].uv, Rect::MinMax(10 / 32.0f, 7 / 16.0f, 16 / 32.0f, 9 / 16.0f)));

    // Twice the pixels per unit: borders half as large on the canvas, the same texels.
    auto fine = Sprite::Create(atlas, Rect(8, 4, 12, 10), {0.5f, 0.5f}, 200, {2, 3, 4, 5});
    g = Edges(NineSlice::Quads(Rect(10, 20, 100, 50), *fine));
    EXPECT_EQ(g.xs, (V{10, 11, 108, 110}));
    EXPECT_EQ(g.ys, (V{20, 21.5f, 67.5f, 70}));
    EXPECT_TRUE(Near(g.us, V{8 / 32.0f, 10 / 32.0f, 16 / 32.0f, 20 / 32.0f}));
}

TEST(NineSliceTest, SmallRectanglesShrinkTheBordersAndEmptySlicesGo) {
    using V = std::vector<float>;
    auto tex = std::make_shared<Texture2D>(12, 10);
    auto sprite = Sprite::Create(tex, Rect(0, 0, 12, 10), {0.5f, 0.5f}, 100, {2, 3, 4, 5});
    // 3 wide for borders of 2 + 4; 4 high for 3 + 5: both shrink in proportion, no middle.
    auto quads = NineSlice::Quads(Rect(0, 0, 3, 4), *sprite);
    EXPECT_EQ(quads.size(), 4u);
    Grid g = Edges(quads);
    EXPECT_EQ(g.xs, (V{0, 1, 3}));
    EXPECT_EQ(g.ys, (V{0, 1.5f, 4}));
    EXPECT_TRUE(Near(g.us, V{0, 2 / 12.0f, 8 / 12.0f, 1})) << "the corners' whole texels, smaller";
    EXPECT_FLOAT_EQ(Area(quads), 12);

    // A border on one side only: the middle and that side, one row.
    auto right = Sprite::Create(tex, Rect(0, 0, 12, 10), {0.5f, 0.5f}, 100, {0, 0, 4, 0});
    quads = NineSlice::Quads(Rect(0, 0, 50, 20), *right);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].position, Rect(0, 0, 46, 20));
    EXPECT_EQ(quads[1].position, Rect(46, 0, 4, 20));
    EXPECT_TRUE(Near(quads[1].uv, Rect::MinMax(8 / 12.0f, 0, 1, 1)));
}

TEST(NineSliceTest, CutKeepsThePartsInsideAndTheirTextureInStep) {
    auto tex = std::make_shared<Texture2D>(12, 10);
    auto sprite = Sprite::Create(tex, Rect(0, 0, 12, 10), {0.5f, 0.5f}, 100, {2, 3, 4, 5});
    auto quads = NineSlice::Quads(Rect(0, 0, 100, 50), *sprite);
    // A bar filled to 40 % from the left: the left column whole, the middle cut at 40, nothing
    // of the right column.
    auto cut = NineSlice::Cut(quads, Rect(0, 0, 40, 50));
    ASSERT_EQ(cut.size(), 6u);
    EXPECT_FLOAT_EQ(Area(cut), 40 * 50);
    EXPECT_EQ(cut[0].position, quads[0].position) << "the corner is kept whole";
    EXPECT_TRUE(Near(cut[0].uv, quads[0].uv));
    // The middle runs from x 2 to 96 over u 2/12 to 8/12: cut at 40, u follows.
    EXPECT_EQ(cut[1].position, Rect::MinMax(2, 0, 40, 3));
    float u = 2 / 12.0f + (40 - 2) / 94.0f * (6 / 12.0f);
    EXPECT_TRUE(Near(cut[1].uv, Rect::MinMax(2 / 12.0f, 0, u, 3 / 10.0f)));

    // From the right, past the right border: the right column whole and part of the middle.
    cut = NineSlice::Cut(quads, Rect::MinMax(90, 0, 100, 50));
    EXPECT_EQ(cut.size(), 6u);
    EXPECT_FLOAT_EQ(Area(cut), 10 * 50);
    EXPECT_TRUE(NineSlice::Cut(quads, Rect(200, 0, 10, 50)).empty()) << "nothing inside";
}
