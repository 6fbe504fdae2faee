/*
 * Tests tweens that turn objects and tweens that move them along paths. Each test starts tweens on
 * the fixture's transform or on new objects, steps a few frames and compares the pose with values
 * worked out by hand. Four steps cover a one-second tween, so a linear one advances a quarter per
 * step. The rotation tests cover the modes, loops and parents; the path tests cover speed, curve
 * kinds, locked axes, empty paths and sharing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TweenFixture.h"

namespace engine::test {
namespace {

TEST_F(TweenTest, FastRotationTakesTheShortWayAcross180) {
    tr.SetEulerAngles({0, 0, 170});
    Tweens::Rotate(tr, {0, 0, -170}, 1).SetEase(Ease::Linear);
    Step(2);
    // From 170 to -170 the short way is +20 degrees, so halfway is 180. The long way would pass
    // through 0.
    EXPECT_NEAR(180.0f, tr.eulerAngles().z, 1e-2f);
    Step(2);
    // The end is the same rotation as -170, read back as 190.
    EXPECT_NEAR(190.0f, tr.eulerAngles().z, 1e-2f);
}

TEST_F(TweenTest, AWholeTurnIsNoTurnTheFastWayButIsBeyond360) {
    Tweens::Rotate(tr, {0, 0, 360}, 1).SetEase(Ease::Linear);
    Step(2);
    // Checked at half time, when a real turn would stand at 180 degrees; the fast mode sees equal
    // start and end rotations and stays put.
    EXPECT_NEAR(0.0f, Quaternion::Angle(Quaternion::identity(), tr.rotation()), 1e-2f);

    Transform& spinner = *GameObject::Create("spinner")->transform();
    Tween t =
        Tweens::Rotate(spinner, {0, 0, 360}, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Step();
    EXPECT_NEAR(90.0f, spinner.eulerAngles().z, 1e-2f);
    Step();
    EXPECT_NEAR(180.0f, spinner.eulerAngles().z, 1e-2f);
    Step(2);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Quaternion::identity(), spinner.rotation());
}

TEST_F(TweenTest, AxisAddModesTurnAboutTheWorldOrTheObjectsOwnAxes) {
    // The starting quarter turn about z makes the object's x axis differ from the world's. From an
    // unrotated start both modes would give the same result.
    const Quaternion start = Quaternion::Euler(0, 0, 90);
    Transform& local = *GameObject::Create("local")->transform();
    tr.SetRotation(start);
    local.SetRotation(start);
    Tweens::Rotate(tr, {90, 0, 0}, 1, RotateMode::WorldAxisAdd);
    Tweens::Rotate(local, {90, 0, 0}, 1, RotateMode::LocalAxisAdd);
    Step(4);
    // A world turn multiplies on the left of the start rotation, a local one on the right.
    EXPECT_EQ(Quaternion::Euler(90, 0, 0) * start, tr.rotation());
    EXPECT_EQ(start * Quaternion::Euler(90, 0, 0), local.rotation());
    EXPECT_NE(tr.rotation(), local.rotation());
}

TEST_F(TweenTest, RotationLoopsYoyoBackAndAddUpIncrementally) {
    tr.SetEulerAngles({0, 0, 10});
    Tween yoyo = Tweens::Rotate(tr, {0, 0, 100}, 0.5f).SetLoops(2, LoopType::Yoyo);
    Step(2);
    EXPECT_NEAR(100.0f, tr.eulerAngles().z, 1e-2f);
    // The second loop runs back to the start, so two loops of 0.5 s end at 10 after four frames.
    Step(2);
    EXPECT_FALSE(yoyo.IsActive());
    EXPECT_NEAR(10.0f, tr.eulerAngles().z, 1e-2f);

    Transform& stepper = *GameObject::Create("stepper")->transform();
    Tweens::Rotate(stepper, {0, 0, 90}, 0.25f, RotateMode::WorldAxisAdd)
        .SetLoops(3, LoopType::Incremental);
    // Each loop lasts one frame and starts where the last one ended: 90, 180, 270.
    Step(3);
    EXPECT_NEAR(270.0f, stepper.eulerAngles().z, 1e-2f);
}

TEST_F(TweenTest, LocalRotationTurnsInsideTheParent) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetEulerAngles({0, 0, 45});
    tr.SetParent(parent->transform(), false);
    Tweens::RotateLocal(tr, {0, 0, 30}, 0.5f);
    Step(2);
    EXPECT_NEAR(30.0f, tr.localEulerAngles().z, 1e-2f);
    // The parent's 45 degrees add to the local 30.
    EXPECT_NEAR(75.0f, tr.eulerAngles().z, 1e-2f);
}

// A path of two legs from the origin: 2 along x, then 2 along y.
Path Corner(PathKind kind = PathKind::Linear, int subdivisions = 1) {
    // The starting point is not in the list: a tween puts the object's own position in front. From
    // the origin the path is 4 long, one unit per step of a one-second linear tween.
    return Path({{2, 0, 0}, {2, 2, 0}}, kind, subdivisions);
}

TEST_F(TweenTest, PathTweensMoveAtOneSpeedFromWhereTheObjectStands) {
    Tween t = Tweens::MovePath(tr, Corner(), 1).SetEase(Ease::Linear);
    Step();
    ExpectNear({1, 0, 0}, tr.position());
    Step();
    ExpectNear({2, 0, 0}, tr.position());
    Step();
    ExpectNear({2, 1, 0}, tr.position());
    Step();
    ExpectNear({2, 2, 0}, tr.position());
    EXPECT_FALSE(t.IsActive());

    // Standing elsewhere, the object joins the path at its first point.
    tr.SetPosition({2, -2, 0});
    Tweens::MovePath(tr, Corner(), 1).SetEase(Ease::Linear);
    Step(2);
    // From (2, -2, 0) the legs are 2 up to the first point and 2 on to the second, so half the
    // time ends exactly at the first.
    ExpectNear({2, 0, 0}, tr.position());
}

TEST_F(TweenTest, CurvedPathsPassThroughTheirPointsAndBendBetween) {
    // One subdivision per segment: straight pieces, whatever the kind.
    Tweens::MovePath(tr, Corner(PathKind::CatmullRom, 1), 1).SetEase(Ease::Linear);
    Step();
    ExpectNear({1, 0, 0}, tr.position());
    // Finishes the first tween, so that it no longer moves the object when the next path starts.
    Step(3);

    tr.SetPosition({0, 0, 0});
    Tweens::MovePath(tr, Corner(PathKind::CatmullRom, 16), 1).SetEase(Ease::Linear);
    Step();
    EXPECT_LT(tr.position().y, -0.01f);  // the curve swings out before the corner
    Step(3);
    ExpectNear({2, 2, 0}, tr.position());

    // Cubic: controls above a flat start and end make a symmetric arch.
    tr.SetPosition({0, 0, 0});
    // Cubic points come in threes: two controls, then the end of the segment. At the middle, x is
    // (3 + 1) / 8 = 0.5 and y is (3 + 3) / 8 = 0.75. The looser tolerance below allows for the
    // curve being cut into 32 straight pieces.
    Path arch({{0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, PathKind::CubicBezier, 32);
    Tweens::MovePath(tr, arch, 1).SetEase(Ease::Linear);
    Step(2);
    ExpectNear({0.5f, 0.75f, 0}, tr.position(), 1e-2f);
    Step(2);
    ExpectNear({1, 0, 0}, tr.position());
}

TEST_F(TweenTest, PathModesAndLocalPaths) {
    tr.SetPosition({0, 0, 5});
    Tweens::MovePath(tr, Path({{4, 0, -3}}), 1, PathMode::Sidescroller2D).SetEase(Ease::Linear);
    Step(2);
    // The side-scroller mode leaves z at 5 although the path's point has -3; the top-down mode
    // below keeps y at 7 in the same way.
    ExpectNear({2, 0, 5}, tr.position());

    Transform& flat = *GameObject::Create("flat")->transform();
    flat.SetPosition({0, 7, 0});
    Tweens::MovePath(flat, Path({{4, 0, 4}}), 1, PathMode::TopDown2D).SetEase(Ease::Linear);
    Step(2);
    ExpectNear({2, 7, 2}, flat.position());

    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({10, 0, 0});
    Transform& child = *GameObject::Create("child", parent->transform())->transform();
    Tweens::MovePathLocal(child, Corner(), 1);
    Step(4);
    ExpectNear({2, 2, 0}, child.localPosition());
    ExpectNear({12, 2, 0}, child.position());
}

TEST_F(TweenTest, PathsWithoutLengthEndWithoutNaN) {
    tr.SetPosition({1, 1, 0});
    Tween empty = Tweens::MovePath(tr, Path(), 0.5f);
    // Speed-based, the 3 is units per second, and with no distance to cover the tween ends in its
    // first frame. The empty path keeps its duration of 0.5 s and ends in the second.
    Tween still = Tweens::MovePath(tr, Path({{1, 1, 0}, {1, 1, 0}}), 3).SetSpeedBased();
    Step();
    EXPECT_FALSE(still.IsActive());
    Step();
    EXPECT_FALSE(empty.IsActive());
    ExpectNear({1, 1, 0}, tr.position());
}

TEST_F(TweenTest, IncrementalPathLoopsGoOnFromTheEnd) {
    Tweens::MovePath(tr, Path({{1, 0, 0}}), 0.25f)
        .SetEase(Ease::Linear)
        .SetLoops(3, LoopType::Incremental);
    Step(3);
    // Three loops of one unit add up because each starts from the end of the one before.
    ExpectNear({3, 0, 0}, tr.position());
}

TEST_F(TweenTest, OnePathServesManyTweens) {
    Path path = Corner();
    Transform& other = *GameObject::Create("other")->transform();
    Tweens::MovePath(tr, path, 1);
    Tweens::MovePath(other, path, 0.5f).SetRelative();
    // Moved after the tween is made but before its first frame: the start is read when the tween
    // first runs, so the relative path ends at 5 + 2 = 7.
    other.SetPosition({5, 0, 0});
    Step(4);
    ExpectNear({2, 2, 0}, tr.position());
    ExpectNear({7, 2, 0}, other.position());
    // Neither tween may write its start point or offset into the shared path.
    EXPECT_EQ(2u, path.points().size());
}

}  // namespace
}  // namespace engine::test
