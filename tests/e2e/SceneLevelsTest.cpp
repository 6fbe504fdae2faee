/*
 * Boots the game straight into a sample level, taps scene objects by name and checks what the
 * level then did to texts, transforms and result pages. Each test builds its own GameRun on the
 * fixture's store and asserts InPlay before the first tap. After that the test moves the game on
 * with StepFor, for a set time, or StepUntil, which gives up at its limit. The balloon test alone
 * plays its level twice in one GameRun.
 */
#include <gtest/gtest.h>

#include "engine/events/MessageBus.h"
#include "engine/ui/Text.h"
#include "game/core/Message.h"
#include "game/levels/ListHint.h"
#include "game/mechanics/ItemLists.h"
#include "game/pages/UIPageGameplay.h"
#include "game/pages/UIPageLose.h"
#include "game/pages/UIPageWin.h"
#include "tests/e2e/GameFixture.h"

// The sample levels of messages and countdowns, tweens and item lists, played by the finger.
namespace {

class SceneLevelsTest : public GameTest {
protected:
    bool InPlay(GameRun& game, const std::string& id) { return game.InLevel(id); }
    // An unset reference reads as an empty text, so a missing label fails the comparison instead
    // of being dereferenced.
    static std::string TextOf(const engine::Ref<engine::Text>& text) {
        return text ? text->text : std::string();
    }
};

TEST_F(SceneLevelsTest, TheRightBusStopsTheCountdownAndWinsAfterAWrongOne) {
    GameRun game(store, {FindAssetRoot(), "Level_006"});
    ASSERT_TRUE(InPlay(game, "Level_006"));
    auto* sign = engine::GameObject::Find("Countdown")->GetComponent<engine::Text>();
    game.StepFor(1.2f);
    EXPECT_EQ(sign->text, "9");
    game.TapObject("GreenBus");
    game.StepFor(0.5f);
    EXPECT_FALSE(game.Shown<UIPageWin>());
    // The wrong bus brought up the level's own line as a quote and took its hint line away.
    EXPECT_EQ(TextOf(game.Page<UIPageGameplay>()->levelQuoteText), "Catch the red bus!");
    // The cast gives null for another kind of hint, and the assertion then ends the test before
    // the pointer is used.
    auto* hint = dynamic_cast<ListHint*>(game.manager()->currentLevelPlayer->hint.get());
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->NextHintText(), "Hurry, the sign counts down.");
    game.TapObject("RedBus");
    ASSERT_TRUE(game.StepUntil([&] { return game.Shown<UIPageWin>(); }, 10));
    // A copy of the text, not a reference, so a countdown still running would differ from it two
    // seconds later.
    const std::string frozen = sign->text;
    game.StepFor(2);
    EXPECT_EQ(sign->text, frozen);
    EXPECT_EQ(TextOf(game.Page<UIPageWin>()->winText), "Right on time!");
}

TEST_F(SceneLevelsTest, TheBusIsMissedWhenNothingIsTapped) {
    GameRun game(store, {FindAssetRoot(), "Level_006"});
    ASSERT_TRUE(InPlay(game, "Level_006"));
    // Together the two waits bracket the loss: not yet shown 9 seconds after InPlay, shown by
    // about 12.
    game.StepFor(9);
    EXPECT_FALSE(game.Shown<UIPageLose>());
    ASSERT_TRUE(game.StepUntil([&] { return game.Shown<UIPageLose>(); }, 3));
    EXPECT_NE(TextOf(game.Page<UIPageLose>()->losingReason).find("Time is up"), std::string::npos);
}

TEST_F(SceneLevelsTest, TheRoosterWakesTheMorningAndTheWindmillRestsAtTheWin) {
    GameRun game(store, {FindAssetRoot(), "Level_007"});
    ASSERT_TRUE(InPlay(game, "Level_007"));
    engine::Transform* sun = engine::GameObject::Find("Sun")->transform();
    const engine::Vector3 low = sun->position();
    game.TapObject("Rooster");
    game.StepFor(1.25f);
    EXPECT_GT(sun->position().y, low.y + 1);  // halfway up the arc
    ASSERT_TRUE(game.StepUntil([&] { return game.Shown<UIPageWin>(); }, 10));
    EXPECT_NEAR(sun->position().x, -2.1f, 1e-3f);
    EXPECT_NEAR(sun->position().y, low.y, 1e-3f);
    engine::Transform* sails = engine::GameObject::Find("Sails")->transform();
    // The sails may stop at any angle, so the test compares two rotations a second apart rather
    // than expecting a fixed one.
    const engine::Quaternion rest = sails->rotation();
    game.StepFor(1);
    EXPECT_NEAR(engine::Quaternion::Angle(rest, sails->rotation()), 0, 1e-3f);
}

TEST_F(SceneLevelsTest, TheFrogHopsStoneByStoneAndTheCounterWasSetAtLoad) {
    // Declared before the game because the listeners write to it by reference: locals are
    // destroyed in reverse order, so it outlives the game.
    std::vector<std::string> heard;
    GameRun game(store, {FindAssetRoot(), "Level_008"});
    // Both listeners are added before InPlay steps the game, or the messages sent during loading
    // would be missed.
    Messenger::AddListener(Message::SetNumberProgression,
                           [&](int n) { heard.push_back("max " + std::to_string(n)); });
    Messenger::AddListener(Message::GetCurrentLevelIndex, [&](int) { heard.push_back("index"); });
    ASSERT_TRUE(InPlay(game, "Level_008"));
    // The count node sits switched off in the tree, and still set the counter before the index.
    EXPECT_EQ(heard, (std::vector<std::string>{"max 5", "index"}));
    auto* stones = engine::GameObject::Find("Stones")->GetComponent<TransformsList>();
    engine::Transform* frog = engine::GameObject::Find("Frog")->transform();
    // The win check opens each round, so it covers the state after 0 to 4 hops; only the fifth may
    // win.
    for (int hop = 0; hop < 5; ++hop) {
        SCOPED_TRACE(hop);
        EXPECT_FALSE(game.Shown<UIPageWin>());
        // Hop 0 must land on transforms[0], hop 4 on transforms[4], each within a thousandth of a
        // unit.
        engine::Vector3 to = stones->transforms[static_cast<size_t>(hop)]->position();
        game.TapObject("Frog");
        game.StepFor(0.6f);
        EXPECT_NEAR((frog->position() - to).magnitude(), 0, 1e-3f);
    }
    EXPECT_TRUE(game.StepUntil([&] { return game.Shown<UIPageWin>(); }, 5));
}

}  // namespace

// The level sets both of its shared counters back to 0 as it starts, so a second play needs ten
// pumps again though the variables kept the first play's values.
TEST_F(SceneLevelsTest, TheBalloonTakesTenPumpsOnEveryPlay) {
    GameRun game(store, {FindAssetRoot(), "Level_053"});
    for (int play = 1; play <= 2; ++play) {
        SCOPED_TRACE(play);
        ASSERT_TRUE(InPlay(game, "Level_053"));
        // Looked up anew in each play, so the second never reads a pointer kept from the first.
        auto* count = engine::GameObject::Find("Bar")
                          ->transform()
                          ->Find("Count")
                          ->gameObject()
                          ->GetComponent<engine::Text>();
        // Nine taps must read 9/10 in both plays; a count carried over from the first would
        // already be past that.
        for (int i = 0; i < 9; ++i) {
            game.TapObject("Pump");
            game.StepFor(0.5f);
        }
        EXPECT_EQ(count->text, "9/10");
        EXPECT_FALSE(game.Shown<UIPageWin>());
        game.TapObject("Pump");
        ASSERT_TRUE(game.StepUntil([&] { return game.Shown<UIPageWin>(); }, 5));
        // Again, from the win page, as the home grid would start it.
        Messenger::Broadcast(Message::CleanLevel);
        // The page has to go before the next round, whose check after nine pumps expects no win
        // page. Forget leaves the hiding to finish while later frames run.
        game.Page<UIPageWin>()->Hide().Forget();
        Messenger::Broadcast(Message::PlayLevelById, std::string("Level_053"));
    }
}
