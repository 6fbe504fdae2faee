// The two-door level played with the mouse.
#include "engine/ui/Text.h"
#include "game/interaction/DragAnyTargetAndRun.h"
#include "game/pages/UIPageGameplay.h"
#include "game/pages/UIPageWin.h"
#include "tests/backend_sdl/MouseFixture.h"

namespace {

class MouseDragTest : public MouseGameTest {
protected:
    // True once some drag is running but not yet dragged; with no such object it is false, so
    // StepUntil keeps stepping until the level can take the press.
    static bool DragWaits() {
        for (auto* drag :
             engine::GameObject::FindObjectsOfType<Flow::Interaction::DragAnyTargetAndRun>())
            if (drag->IsRunning() && !drag->IsDragged()) return true;
        return false;
    }
};

TEST_F(MouseDragTest, TheKeyDraggedOntoADoorWithTheMouseWinsTheTwoDoorLevel) {
    GameRun game(store, {FindAssetRoot(), "Level_005"});
    OpenWindow();
    ASSERT_TRUE(game.StepUntil([&] { return game.Shown<UIPageGameplay>() && DragWaits(); }));
    engine::Text& count = *game.Page<UIPageGameplay>()->progressBar->text;
    EXPECT_EQ(count.text, "0/1");

    // A drop on the wall sends the key back.
    const SDL_Point key = PixelOver("Key");
    DragWithTheMouse(game, key, PixelOver("Wall"));
    // Gives the key time to return before its pixel is read again.
    game.StepFor(1);
    const SDL_Point back = PixelOver("Key");
    EXPECT_TRUE(back.x == key.x && back.y == key.y) << "back where it lay";
    EXPECT_FALSE(game.Shown<UIPageWin>());

    // The first press point serves again because the key is back under it.
    DragWithTheMouse(game, key, PixelOver("RightDoor"));
    EXPECT_TRUE(game.StepUntil([&] { return game.Shown<UIPageWin>(); }, 10));
    EXPECT_EQ(count.text, "1/1");
    // The game is a local and goes before the fixture's destructor runs, so the window is closed
    // here first.
    CloseWindow();
}

}  // namespace
