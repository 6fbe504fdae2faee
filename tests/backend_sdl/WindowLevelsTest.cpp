// The swipe, draw, pump and rub-out sample levels played with the mouse in the window.
#include "engine/physics2d/Collider2D.h"
#include "engine/ui/Text.h"
#include "game/interaction/DeleteSprite.h"
#include "game/interaction/Draw.h"
#include "game/interaction/Swipe.h"
#include "game/pages/UIPageGameplay.h"
#include "game/pages/UIPageWin.h"
#include "tests/backend_sdl/MouseFixture.h"

namespace {

// Plays five sample levels through the window with mouse strokes and clicks, each time checking
// that too little or the wrong move does not win where the level allows such a try. A test starts
// a game run on one level, opens the window and steps until the gameplay page shows and the
// expected kind of step is running; input sent earlier would meet no waiting step. Mouse paths are
// in window pixels, found from named objects or from a collider's bounds. The window is closed
// while the game run still exists.
class WindowLevelsTest : public MouseGameTest {
protected:
    template <class T>
    static bool Waits() {
        // One running step of the kind is enough; with none in the scene the answer is false, so
        // the caller goes on stepping.
        for (T* node : engine::GameObject::FindObjectsOfType<T>())
            if (node->IsRunning()) return true;
        return false;
    }
    // Plays `id` in the window until a step of kind T waits for the player.
    template <class T>
    void Open(GameRun& game) {
        OpenWindow();
        ASSERT_TRUE(game.StepUntil([&] { return game.Shown<UIPageGameplay>() && Waits<T>(); }));
    }
    // Back and forth across the named object's collider, rows `step` world units apart, each
    // going a little past both sides as a hand does.
    std::vector<SDL_Point> Scrub(const std::string& name, float step) {
        engine::Bounds b =
            engine::GameObject::Find(name)->GetComponent<engine::Collider2D>()->bounds();
        std::vector<SDL_Point> points;
        bool right = true;
        // Rows start half a step above the bottom: a collider from 0 to 0.9 with step 0.4 gets
        // rows at 0.2 and 0.6. The step must be above zero or the loop never ends, and a collider
        // no higher than half a step gives no points.
        for (float y = b.min().y + step / 2; y < b.max().y; y += step) {
            const float left = b.min().x - 0.3f, rightEnd = b.max().x + 0.3f;
            points.push_back(PixelAt({right ? left : rightEnd, y, 0}));
            points.push_back(PixelAt({right ? rightEnd : left, y, 0}));
            // Turning round at each row starts it on the side where the last one ended, so the
            // stroke never cuts diagonally across the object.
            right = !right;
        }
        return points;
    }
    // Returns the result instead of asserting, so a test can add its own message. It stops as soon
    // as the win page shows.
    bool Won(GameRun& game) {
        return game.StepUntil([&] { return game.Shown<UIPageWin>(); }, 5);
    }
};

TEST_F(WindowLevelsTest, AQuickFlickToTheRightSendsThePaperBallIntoTheBin) {
    GameRun game(store, {FindAssetRoot(), "Level_051"});
    Open<Flow::Interaction::Swipe>(game);
    const SDL_Point ball = PixelOver("Ball");
    // The wrong way first: nothing.
    StrokeWithTheMouse(game, {ball, {ball.x, ball.y - 200}}, 4);
    game.StepFor(0.5f);
    EXPECT_FALSE(game.Shown<UIPageWin>());
    StrokeWithTheMouse(game, {ball, {ball.x + 200, ball.y}}, 4);
    EXPECT_TRUE(Won(game));
    CloseWindow();
}

TEST_F(WindowLevelsTest, OneLineThroughTheFiveStarsJoinsTheDots) {
    GameRun game(store, {FindAssetRoot(), "Level_052"});
    Open<Flow::Interaction::Draw>(game);
    // Four of the five, let go: the line is judged and gone.
    StrokeWithTheMouse(
        game, {PixelOver("Star1"), PixelOver("Star2"), PixelOver("Star3"), PixelOver("Star4")});
    game.StepFor(0.5f);
    EXPECT_FALSE(game.Shown<UIPageWin>());
    // All five stars in one stroke, starting with the one left out before, since a line that was
    // let go no longer counts.
    StrokeWithTheMouse(game, {PixelOver("Star5"), PixelOver("Star3"), PixelOver("Star1"),
                              PixelOver("Star2"), PixelOver("Star4")});
    EXPECT_TRUE(Won(game));
    CloseWindow();
}

TEST_F(WindowLevelsTest, TenClicksOnThePumpFillTheBalloonAndTheBar) {
    GameRun game(store, {FindAssetRoot(), "Level_053"});
    Open<Flow::Interaction::Tap>(game);
    engine::Text& count = *engine::GameObject::Find("Bar")
                               ->transform()
                               ->Find("Count")
                               ->gameObject()
                               ->GetComponent<engine::Text>();
    // Counted before the first pump, by each hat's own active flag, which adds 1 or 0.
    int hats = 0;
    for (int i = 1; i <= 5; ++i)
        hats += engine::GameObject::Find("Hats")
                    ->transform()
                    ->Find("Hat" + std::to_string(i))
                    ->gameObject()
                    ->activeSelf();
    EXPECT_EQ(hats, 2) << "two party hats of five";
    for (int i = 0; i < 9; ++i) {
        // The pump's pixel is looked up again for each click, so the click lands on it even if it
        // has moved.
        ClickWithTheMouse(game, PixelOver("Pump"));
        game.StepFor(0.5f);
    }
    EXPECT_EQ(count.text, "9/10");
    EXPECT_FALSE(game.Shown<UIPageWin>()) << "nine pumps are not enough";
    ClickWithTheMouse(game, PixelOver("Pump"));
    EXPECT_TRUE(Won(game));
    EXPECT_EQ(count.text, "10/10");
    CloseWindow();
}

TEST_F(WindowLevelsTest, TheCoinScratchesTheCoverOffTheTicketAndGlidesBack) {
    GameRun game(store, {FindAssetRoot(), "Level_061"});
    Open<Flow::Interaction::DeleteSprite>(game);
    // Taken before the stroke, as the place to grab the coin and the place it must return to.
    const SDL_Point coin = PixelOver("Coin");
    std::vector<SDL_Point> stroke = Scrub("Cover", 0.2f);
    stroke.insert(stroke.begin(), coin);
    StrokeWithTheMouse(game, stroke, 6);
    EXPECT_TRUE(Won(game));
    // The win page may show while the coin is still on its way, so it gets time to glide home.
    // Whole pixels are compared, which forgives a tiny rest in world units.
    game.StepFor(1);
    const SDL_Point back = PixelOver("Coin");
    EXPECT_TRUE(back.x == coin.x && back.y == coin.y) << "back where it lay";
    CloseWindow();
}

TEST_F(WindowLevelsTest, TheSpongeRubsTheFadedPhotoBackIntoColour) {
    GameRun game(store, {FindAssetRoot(), "Level_062"});
    Open<Flow::Interaction::DeleteSprite>(game);
    auto* rub = engine::GameObject::FindObjectOfType<Flow::Interaction::DeleteSprite>();
    // Half the photo, let go: rubbed in there, and not yet done.
    std::vector<SDL_Point> stroke = Scrub("Photo", 0.4f);
    // Points come two to a row from the bottom up, so half of them covers about the lower half of
    // the photo: 20 points for 10 rows become the first 5 rows.
    stroke.resize(stroke.size() / 2);
    stroke.insert(stroke.begin(), PixelOver("Sponge"));
    StrokeWithTheMouse(game, stroke, 6);
    game.StepFor(1);
    EXPECT_GT(rub->Brush().share(), 0.2f);
    EXPECT_FALSE(game.Shown<UIPageWin>());
    stroke = Scrub("Photo", 0.4f);
    // The sponge is looked up anew, because the stroke has to begin wherever it lies after the
    // first try.
    stroke.insert(stroke.begin(), PixelOver("Sponge"));
    StrokeWithTheMouse(game, stroke, 6);
    EXPECT_TRUE(Won(game)) << rub->Brush().share();
    CloseWindow();
}

}  // namespace
