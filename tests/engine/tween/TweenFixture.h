#pragma once
// Each test runs its own engine in frames of 0.25 s, with one object to move about. Tweens are
// made between frames unless a test says otherwise.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace engine::test {

class TweenTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.25f;

    void Step(int frames = 1) { engine.StepFrames(frames, kFrame); }
    TweenManager& manager() { return engine.Get<TweenManager>(); }

    static void ExpectNear(const Vector3& expected, const Vector3& actual, float eps = 1e-4f) {
        EXPECT_NEAR(expected.x, actual.x, eps);
        EXPECT_NEAR(expected.y, actual.y, eps);
        EXPECT_NEAR(expected.z, actual.z, eps);
    }

    Engine engine;
    GameObject* go = GameObject::Create("mover");
    Transform& tr = *go->transform();
    std::vector<std::string> calls;  // callbacks in the order they ran
};

}  // namespace engine::test
