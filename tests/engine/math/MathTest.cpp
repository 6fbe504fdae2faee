/*
 * Pins down the conventions of the math types with hand-worked numbers: how values round, clamp
 * and wrap, which way angles turn, in what order Euler turns apply, and that shapes include their
 * edges. The cases build small values, call one operation and compare, exactly or within a
 * tolerance where sines and roots come in. They share nothing but the ExpectNear helper, so their
 * order does not matter.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"

namespace engine {
namespace {

// Checks each axis on its own without stopping, so one failing vector reports all the components
// that are off. The reported place is in this helper, not the calling case.
void ExpectNear(const Vector3& expected, const Vector3& actual, float eps = 1e-4f) {
    EXPECT_NEAR(expected.x, actual.x, eps);
    EXPECT_NEAR(expected.y, actual.y, eps);
    EXPECT_NEAR(expected.z, actual.z, eps);
}

// A half goes to the even neighbour on both sides of zero: 1.5 and 2.5 both become 2. Rounding
// halves away from zero would give 3 for 2.5 and fail.
TEST(Mathf, RoundsHalfToEven) {
    struct Case {
        float in;
        int out;
    } cases[] = {{0.5f, 0},   {1.5f, 2},    {2.5f, 2}, {-0.5f, 0},  {-1.5f, -2},
                 {-2.5f, -2}, {2.4999f, 2}, {2.6f, 3}, {-2.6f, -3}, {7.0f, 7}};
    for (const Case& c : cases) EXPECT_EQ(c.out, Mathf::RoundToInt(c.in)) << c.in;
}

TEST(Mathf, InterpolatesAndWraps) {
    // The fraction 2 is clamped to 1 and gives 10; unclamped it gives 0 + 10 * 2 = 20.
    EXPECT_FLOAT_EQ(10.0f, Mathf::Lerp(0, 10, 2));
    EXPECT_FLOAT_EQ(20.0f, Mathf::LerpUnclamped(0, 10, 2));
    EXPECT_FLOAT_EQ(0.5f, Mathf::InverseLerp(0, 10, 5));
    EXPECT_FLOAT_EQ(1.0f, Mathf::InverseLerp(0, 10, 20));
    EXPECT_FLOAT_EQ(0.0f, Mathf::InverseLerp(3, 3, 5));  // no division by zero
    // A range that runs downwards works as well: (8 - 10) / (2 - 10) = 0.25.
    EXPECT_FLOAT_EQ(0.25f, Mathf::InverseLerp(10, 2, 8));
    EXPECT_FLOAT_EQ(1.0f, Mathf::Clamp01(4));
    EXPECT_EQ(3, Mathf::Clamp(9, -3, 3));
    // The result stays in [0, length) for negative input too: -1 wraps to 2, where a plain
    // remainder would stay at -1.
    EXPECT_FLOAT_EQ(2.0f, Mathf::Repeat(-1, 3));
    EXPECT_FLOAT_EQ(1.0f, Mathf::Repeat(7, 3));
    // The period is twice the length: with length 2, 3 is one unit back down from the top, 4 is at
    // the bottom again and 4.5 has climbed 0.5.
    EXPECT_FLOAT_EQ(1.0f, Mathf::PingPong(3, 2));
    EXPECT_FLOAT_EQ(0.0f, Mathf::PingPong(4, 2));
    EXPECT_FLOAT_EQ(0.5f, Mathf::PingPong(4.5f, 2));
    EXPECT_FLOAT_EQ(3.0f, Mathf::MoveTowards(1, 3, 5));  // never past the target
    EXPECT_FLOAT_EQ(-1.0f, Mathf::MoveTowards(1, -3, 2));
    // The signed short way round: 350 to 10 is +20 through 360 rather than -340, and swapping the
    // ends flips the sign.
    EXPECT_FLOAT_EQ(20.0f, Mathf::DeltaAngle(350, 10));
    EXPECT_FLOAT_EQ(-20.0f, Mathf::DeltaAngle(10, 350));
}

TEST(Mathf, ApproximatelyIsRelativeWithAFloorOfAFewSmallestFloats) {
    // Against zero a relative tolerance vanishes, so a floor just under eight of these steps takes
    // over: 7 pass, 8 do not. A fixed tolerance such as 1e-6 would wrongly accept 0 and 5e-7.
    const float tiny = std::numeric_limits<float>::denorm_min();
    struct Case {
        float a, b;
        bool equal;
    } cases[] = {
        {1.0f, 1.0f + 1e-7f, true},   {1000.0f, 1000.0001f, true}, {0.0f, 1e-3f, false},
        {0.0f, 1e-6f, false},         {0.0f, tiny, true},          {tiny, 0.0f, true},
        {0.0f, 7 * tiny, true},       {0.0f, 8 * tiny, false},     {0.0f, 5e-7f, false},
        {0.0001f, 0.0001001f, false}, {0.0f, 0.0f, true},          {-2.0f, -2.0f, true},
        {1.0f, -1.0f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.equal) << c.a << " and " << c.b;
}

TEST(Vector, LerpClampsAndUnclampedDoesNot) {
    Vector3 a{1, 2, 3}, b{3, 2, 1};
    ExpectNear(b, Vector3::Lerp(a, b, 2));
    ExpectNear(a, Vector3::Lerp(a, b, -1));
    // The step from a to b is (2, 0, -2); twice that from (1, 2, 3) lands on (5, 2, -1).
    ExpectNear({5, 2, -1}, Vector3::LerpUnclamped(a, b, 2));
    EXPECT_EQ(Vector2(2, 2), Vector2::Lerp({0, 0}, {2, 2}, 7));
    // The last argument is a distance, not a fraction: one unit of the four.
    EXPECT_EQ(Vector2(1, 0), Vector2::MoveTowards({0, 0}, {4, 0}, 1));
}

TEST(Vector, SlerpTurnsTheDirectionAndLerpsTheLength) {
    // The sine and cosine of 45 degrees, so (h, h, 0) is the unit vector midway between x and y.
    const float h = std::sqrt(0.5f);
    ExpectNear({h, h, 0}, Vector3::Slerp({1, 0, 0}, {0, 1, 0}, 0.5f));
    // The length goes from 1 to 2 linearly while the direction turns.
    ExpectNear(Vector3{h, h, 0} * 1.5f, Vector3::Slerp({1, 0, 0}, {0, 2, 0}, 0.5f));
    ExpectNear({0, 2, 0}, Vector3::Slerp({1, 0, 0}, {0, 2, 0}, 3));  // clamped
    // Opposite directions turn through the xy plane, counter-clockwise.
    ExpectNear({0, 1, 0}, Vector3::Slerp({1, 0, 0}, {-1, 0, 0}, 0.5f));
    // The slerp gives (0, 2, 0), a quarter turn with the length kept at 2; taking off (0, 2, 2)
    // leaves (0, 0, -2).
    ExpectNear({0, 0, -2}, Vector3::Slerp({2, 0, 0}, {-2, 0, 0}, 0.5f) - Vector3{0, 2, 2});
    // A zero end has no direction: a straight line, never NaN.
    ExpectNear({0, 1, 0}, Vector3::Slerp({0, 0, 0}, {0, 2, 0}, 0.5f));
    // Equal directions have an angle of zero, whose sine the usual slerp weights divide by, so
    // this must come out as the input and not as NaN.
    ExpectNear({1, 0, 0}, Vector3::Slerp({1, 0, 0}, {1, 0, 0}, 0.5f));
}

TEST(Vector, AnglesAndConversions) {
    EXPECT_NEAR(90.0f, Vector3::Angle({1, 0, 0}, {0, 0, 3}), 1e-4f);
    EXPECT_FLOAT_EQ(0.0f, Vector3::Angle({0, 0, 0}, {1, 0, 0}));
    EXPECT_NEAR(180.0f, Vector2::Angle({1, 0}, {-2, 0}), 1e-3f);
    EXPECT_EQ(Vector2(1, 2), Vector3(1, 2, 3).xy());
    EXPECT_EQ(Vector3(1, 2, 5), Vector3(Vector2(1, 2), 5));
    // Halves go to the even neighbour here too, as in RoundToInt.
    EXPECT_EQ(Vector2Int(2, -2), Vector2Int::Round({2.5f, -2.5f}));
    EXPECT_EQ(Vector2Int(4, 6), Vector2Int(1, 2) + Vector2Int(3, 4));
}

TEST(Quaternion, EulerTurnsZThenXThenY) {
    ExpectNear({0, 1, 0}, Quaternion::Euler(0, 0, 90) * Vector3::right());
    ExpectNear({0, -1, 0}, Quaternion::Euler(90, 0, 0) * Vector3::forward());
    // X before Y: right stays under the x turn, then the y turn takes it to -z.
    ExpectNear({0, 0, -1}, Quaternion::Euler(90, 90, 0) * Vector3::right());
    // Z before Y: right becomes up, which the y turn leaves alone.
    ExpectNear({0, 1, 0}, Quaternion::Euler(0, 90, 90) * Vector3::right());
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{10, 20, 30}, {350, 45, 200}, {0, 0, 270}, {300, 170, 10}, {0, 0, 0}};
    for (const Vector3& e : cases) {
        Quaternion q = Quaternion::Euler(e);
        Vector3 back = q.eulerAngles();
        // The rotations are compared, not the angles, since several triples name one rotation: x =
        // 100 is also x = 80 with y and z both at 180.
        EXPECT_EQ(q, Quaternion::Euler(back)) << e.x << " " << e.y << " " << e.z;
        for (float v : {back.x, back.y, back.z}) {
            EXPECT_GE(v, 0.0f);
            // 360 itself is out of range. A tiny negative angle plus 360 rounds to exactly 360 in
            // a float, so wrapping by addition alone can fail here.
            EXPECT_LT(v, 360.0f);
        }
    }
}

TEST(Quaternion, SlerpTakesTheShortWayAcross180) {
    // -170 is the same heading as 190, 20 degrees on from 170, so halfway is 180; averaging the
    // two numbers would give 0.
    Quaternion from = Quaternion::Euler(0, 0, 170);
    Quaternion to = Quaternion::Euler(0, 0, -170);
    EXPECT_NEAR(180.0f, Quaternion::Slerp(from, to, 0.5f).eulerAngles().z, 1e-2f);
    EXPECT_NEAR(20.0f, Quaternion::Angle(from, to), 1e-2f);
    EXPECT_EQ(to, Quaternion::Slerp(from, to, 5));  // clamped
    // Unclamped goes on turning the same way.
    EXPECT_NEAR(210.0f, Quaternion::SlerpUnclamped(from, to, 2).eulerAngles().z, 1e-2f);
}

TEST(Quaternion, RotateTowardsAndLookRotation) {
    Quaternion target = Quaternion::Euler(0, 0, 90);
    Quaternion step = Quaternion::RotateTowards(Quaternion::identity(), target, 30);
    EXPECT_NEAR(30.0f, Quaternion::Angle(Quaternion::identity(), step), 1e-3f);
    // A step of 100 exceeds the 90 degrees left and stops at the target.
    EXPECT_EQ(target, Quaternion::RotateTowards(Quaternion::identity(), target, 100));

    Quaternion look = Quaternion::LookRotation({1, 0, 0});
    ExpectNear({1, 0, 0}, look * Vector3::forward());
    ExpectNear({0, 1, 0}, look * Vector3::up());
    // The direction has length 2, yet the turned forward vector keeps length one: only the heading
    // counts.
    ExpectNear({0, 0, -1}, Quaternion::LookRotation({0, 0, -2}, {0, 1, 0}) * Vector3::forward());
    EXPECT_EQ(Quaternion::identity(), Quaternion::LookRotation({0, 0, 0}));
    // Looking along the up axis leaves its cross product with up at zero, so the roll is open and
    // only the forward direction is checked.
    ExpectNear({0, 1, 0}, Quaternion::LookRotation({0, 1, 0}) * Vector3::forward());
}

TEST(Shapes, ContainIncludesTheEdges) {
    // Built from a centre and a full size, so it runs from (-1, -2, -1) to (1, 2, 1).
    Bounds b({0, 0, 0}, {2, 4, 2});
    EXPECT_TRUE(b.Contains({1, 2, 1}));
    EXPECT_TRUE(b.Contains({-1, -2, 0}));
    EXPECT_FALSE(b.Contains({1.001f, 0, 0}));
    EXPECT_TRUE(b.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));  // touching
    EXPECT_FALSE(b.Intersects(Bounds({3.5f, 0, 0}, {2, 2, 2})));
    // Only the upper x side has to move, from 1 to 3; the other sides stay.
    b.Encapsulate(Vector3{3, 0, 0});
    ExpectNear({-1, -2, -1}, b.min());
    ExpectNear({3, 2, 1}, b.max());

    // Built from a corner and a size: x runs from 1 to 3 and y from 1 to 4.
    Rect r(1, 1, 2, 3);
    EXPECT_TRUE(r.Contains({1, 1}));
    EXPECT_TRUE(r.Contains({3, 4}));
    EXPECT_FALSE(r.Contains({3.01f, 2}));
    EXPECT_EQ(Vector2(2, 2.5f), r.center());
    EXPECT_TRUE(Rect(3, 1, -2, 3).Contains({2, 2}));  // negative size: same rectangle
    EXPECT_TRUE(r.Overlaps(Rect(3, 4, 1, 1)));
}

TEST(Color, LerpsAndKeepsChannels) {
    Color c = Color::Lerp(Color::black(), Color::white(), 0.5f);
    EXPECT_EQ(Color(0.5f, 0.5f, 0.5f, 1), c);
    EXPECT_EQ(Color::white(), Color::Lerp(Color::black(), Color::white(), 3));
    EXPECT_EQ(Color(1, 0, 0, 0.25f), Color::red().WithAlpha(0.25f));
    // A default colour is transparent black, while Color::black() is opaque, as the alpha of 1 in
    // the blend above shows.
    EXPECT_EQ(Color(0, 0, 0, 0), Color());
}

}  // namespace
}  // namespace engine
