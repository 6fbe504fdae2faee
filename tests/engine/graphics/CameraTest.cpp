/*
 * Checks how Camera maps between screen points and world points, in orthographic and perspective
 * views, and how the main camera is chosen. Each test starts an Engine and builds cameras through
 * MakeCamera. A screen point has its origin at the lower left, y going up, and carries the
 * distance in front of the camera as its z, so mapping there and back restores all three numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"

using namespace engine;

namespace {

Camera* MakeCamera(const Vector3& position, bool main = true) {
    GameObject* go = GameObject::Create("Camera");
    // The tag is in place before the camera is added, so the camera is already tagged when it
    // comes into being.
    if (main) go->tag = Camera::kMainCameraTag;
    go->transform()->SetPosition(position);
    return go->AddComponent<Camera>();
}

// Screen points are in the thousands: a relative tolerance.
void ExpectNear(const Vector3& a, const Vector3& b) {
    // For a coordinate of 1920 the margin is about 0.002; near zero it is 0.0001.
    for (auto [x, y] : {std::pair{a.x, b.x}, {a.y, b.y}, {a.z, b.z}})
        EXPECT_NEAR(x, y, 1e-4f + 1e-6f * std::fabs(y));
}

}  // namespace

TEST(CameraTest, OrthographicScreenAndWorldPointsMapBothWays) {
    Engine engine;
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    Camera* cam = MakeCamera({1, 2, -10});
    // Half height 5; half width 5 * 1080 / 1920.
    struct Case {
        // For the last case, 1440 is 480 above the middle, half of the half height, so y is 2 +
        // 2.5 = 4.5; depth 9 from z -10 gives -1.
        Vector3 screen;
        Vector3 world;
    } cases[] = {
        {{540, 960, 10}, {1, 2, 0}},
        {{0, 0, 10}, {1 - 2.8125f, -3, 0}},
        {{1080, 1920, 0}, {1 + 2.8125f, 7, -10}},
        {{540, 1440, 9}, {1, 4.5f, -1}},  // y points up the screen
    };
    for (const auto& c : cases) {
        ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world);
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen);
    }
    Ray ray = cam->ScreenPointToRay({0, 1920, 0});
    // The ray starts on the near plane, not at the camera, and runs parallel to the view.
    ExpectNear(ray.origin, {1 - 2.8125f, 7, -10 + cam->nearClipPlane});
    ExpectNear(ray.direction, {0, 0, 1});
}

TEST(CameraTest, ScreenSizeAndOrthographicSizeSetTheView) {
    Engine engine;
    Camera* cam = MakeCamera({0, 0, -10});
    Screen::SetResolution(1080, 2400);
    cam->orthographicSize = 6.25f;
    // The half height is the orthographic size and the width follows the screen: 1080 / 2400 =
    // 0.45.
    ExpectNear(cam->ScreenToWorldPoint({1080, 2400, 10}), {6.25f * 0.45f, 6.25f, 0});
    EXPECT_THROW(Screen::SetResolution(0, 100), std::invalid_argument);
}

TEST(CameraTest, PerspectiveAndTurnedCamerasRoundTrip) {
    Engine engine;
    Camera* cam = MakeCamera({0, 0, -10});
    cam->orthographic = false;
    // The angle is the vertical one: half of it is 45 degrees, whose tangent is 1.
    cam->fieldOfView = 90;
    // At depth 10 the half height is 10.
    ExpectNear(cam->ScreenToWorldPoint({540, 1920, 10}), {0, 10, 0});
    Ray ray = cam->ScreenPointToRay({540, 1920, 0});
    ExpectNear(ray.direction, Vector3(0, 1, 1).normalized());

    // With the camera rolled by a quarter turn, only the way there and back is checked.
    cam->transform()->SetEulerAngles({0, 0, 90});
    Vector3 world = cam->ScreenToWorldPoint({800, 300, 7});
    ExpectNear(cam->WorldToScreenPoint(world), {800, 300, 7});
}

TEST(CameraTest, MainIsTheFirstEnabledCameraTaggedMain) {
    Engine engine;
    EXPECT_EQ(Camera::main(), nullptr);
    MakeCamera({0, 0, 0}, false);
    EXPECT_EQ(Camera::main(), nullptr) << "an untagged camera is never the main one";
    Camera* first = MakeCamera({0, 0, -10});
    Camera* second = MakeCamera({0, 0, -20});
    EXPECT_EQ(Camera::main(), first);
    // Disabling and enabling again moves this camera behind the second one.
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    first->SetEnabled(true);
    EXPECT_EQ(Camera::main(), second) << "order of enabling decides";
    // Switching off the object takes its camera out of the choice too.
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), first);
}
