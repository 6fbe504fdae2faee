/*
 * Checks through isPlaying and the play, stop and clear counters how calls on a root particle
 * system reach an active and an inactive child.
 */
#include <gtest/gtest.h>

#include "engine/animation/ParticleSystem.h"
#include "engine/core/GameObject.h"

using namespace engine;

TEST(ParticleSystemTest, PlayWithChildrenReachesTheActiveSystemsBelowAndAOneShotEndsByItself) {
    Engine engine;
    auto* root = GameObject::Create("burst")->AddComponent<ParticleSystem>();
    auto* child = GameObject::Create("sparks", root->transform())->AddComponent<ParticleSystem>();
    auto* hidden = GameObject::Create("smoke", root->transform())->AddComponent<ParticleSystem>();
    hidden->gameObject()->SetActive(false);
    root->loop = false;
    root->duration = 1;

    root->Play();
    EXPECT_TRUE(root->isPlaying());
    EXPECT_TRUE(child->isPlaying());
    EXPECT_FALSE(hidden->isPlaying());
    EXPECT_EQ(hidden->playCount(), 0);

    // With false the call stays on the root: its count goes to 2 while the child's stays at 1.
    root->Play(false);
    EXPECT_EQ(root->playCount(), 2);
    EXPECT_EQ(child->playCount(), 1);

    // Four steps of 0.25 add up to the root's duration of 1.
    engine.StepFrames(4, 0.25f);
    EXPECT_FALSE(root->isPlaying());
    EXPECT_TRUE(child->isPlaying()) << "a looping system plays on";
    EXPECT_EQ(root->stopCount(), 0) << "ending is not a Stop";

    root->Clear();
    // Deactivated only after Clear, which therefore still reached the child.
    child->gameObject()->SetActive(false);
    EXPECT_FALSE(child->isPlaying());
    root->Stop();
    EXPECT_EQ(root->clearCount(), 1);
    EXPECT_EQ(child->clearCount(), 1);
    EXPECT_EQ(root->stopCount(), 1);
}
