/*
 * Boots the game straight into a named sample level and checks what its animations leave in the
 * scene. One test reads the attachments of the puppet's skeleton before and after a series of
 * taps, and the other follows the owl's height and the moon's active state. A tap only has its
 * effect while frames are stepped, so the checks come after a wait.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "game/core/Message.h"
#include "game/pages/UIPageWin.h"
#include "tests/e2e/GameFixture.h"

// The sample levels of skeletons and animators, played by the finger.
namespace {

class AnimatedLevelsTest : public GameTest {
protected:
    // What the puppet of the level in play wears on the slot.
    static std::string Wears(const std::string& slot) {
        // Looked up afresh on each call, so a second play is not read through the first play's
        // puppet. The level must be in play, as the result of Find is used directly.
        auto* puppet =
            engine::GameObject::Find("Puppet")->GetComponent<engine::SkeletonAnimation>();
        engine::Skeleton& sk = puppet->skeleton();
        return sk.Attachment(sk.data()->FindSlot(slot));
    }
};

TEST_F(AnimatedLevelsTest, ThePuppetLevelPlayedTwiceStartsUndressedBothTimes) {
    GameRun game(store, {FindAssetRoot(), "Level_063"});
    int index = -1;
    for (int play = 0; play < 2; ++play) {
        SCOPED_TRACE(play);
        ASSERT_TRUE(game.InLevel("Level_063"));
        // Read before the win, because a win moves currentLevelIndex on and the replay must name
        // this level.
        index = game.manager()->currentLevelIndex;
        for (const char* slot : {"hat", "scarf", "boots"}) EXPECT_EQ(Wears(slot), "") << slot;
        for (const char* piece : {"Hat", "Scarf", "Boots"}) {
            game.TapObject(piece);
            game.StepFor(0.5f);
        }
        EXPECT_EQ(Wears("hat"), "sprites/levels/puppet_hat.png");
        EXPECT_EQ(Wears("boots"), "sprites/levels/puppet_boots.png");
        ASSERT_TRUE(game.StepUntil([&] { return game.Shown<UIPageWin>(); }, 10));
        // From the win page, as the home grid's cell plays it again.
        if (play == 0) Messenger::Broadcast(Message::PlayLevel, index);
    }
}

TEST_F(AnimatedLevelsTest, TheOwlWakesFliesAndTheMoonRisesBeforeTheWin) {
    GameRun game(store, {FindAssetRoot(), "Level_064"});
    ASSERT_TRUE(game.InLevel("Level_064"));
    engine::Transform* owl = engine::GameObject::Find("Owl")->transform();
    engine::GameObject* moon = owl->parent()->Find("Moon")->gameObject();  // switched off
    // Copied before the tap, since the flight changes the owl's position.
    const float perch = owl->position().y;
    EXPECT_FALSE(moon->activeSelf());
    game.TapObject("Owl");
    ASSERT_TRUE(game.StepUntil([&] { return moon->activeSelf(); }, 5));
    EXPECT_FALSE(game.Shown<UIPageWin>()) << "the moon comes while the owl still flies";
    ASSERT_TRUE(game.StepUntil([&] { return game.Shown<UIPageWin>(); }, 5));
    EXPECT_GT(owl->position().y, perch + 2) << "flown up towards the moon";
}

}  // namespace
