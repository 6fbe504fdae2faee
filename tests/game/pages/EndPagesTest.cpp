#include <memory>
#include <string>

#include "PagesFixture.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture2D.h"
#include "engine/ui/Image.h"
#include "game/core/Message.h"
#include "game/pages/UIPageLose.h"
#include "game/pages/UIPageWin.h"

namespace {

std::shared_ptr<engine::Sprite> NamedSprite(const std::string& name) {
    auto sprite = engine::Sprite::Create(std::make_shared<engine::Texture2D>(2, 2), {0, 0, 2, 2},
                                         {0.5f, 0.5f});
    sprite->name = name;
    return sprite;
}

class EndPagesTest : public PagesTest {
protected:
    EndPagesTest() {
        icons->defaultIcon = NamedSprite("default");
        icons->icons = {NamedSprite("Level_001"), NamedSprite("Level_002")};
        win = AddPage<UIPageWin>();
        win->winText = TextOn(win);
        win->icons = icons;
        win->icon = Child<engine::Image>(win, "icon");
        for (int i = 0; i < 3; ++i)
            win->stars.push_back(engine::GameObject::Create("star", win->transform()));
        lose = AddPage<UIPageLose>();
        lose->losingReason = TextOn(lose);
        lose->icons = icons;
        lose->icon = Child<engine::Image>(lose, "icon");
        localization->texts = {{"LosingReason", "Why"}, {"Lose.Default", "Too bad"}};
        StartPages();
    }
    std::shared_ptr<IconHomeContainer> icons = std::make_shared<IconHomeContainer>();
    UIPageWin* win;
    UIPageLose* lose;
};

TEST_F(EndPagesTest, StarsBelowTheNumberAreShown) {
    struct Case {
        int number;
        bool shown[3];
    };
    for (Case c : {Case{0, {false, false, false}}, Case{2, {true, true, false}},
                   Case{3, {true, true, true}}, Case{5, {true, true, true}}}) {
        win->SetNumberActiveStars(c.number);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(c.shown[i], win->stars[i]->activeSelf()) << c.number;
    }
}

TEST_F(EndPagesTest, IconIsTheOneNamedLikeTheLevelElseTheDefault) {
    win->SetIcon("Level_002");
    EXPECT_EQ("Level_002", win->icon->sprite->name);
    lose->SetIcon("Level_404");
    EXPECT_EQ("default", lose->icon->sprite->name);
}

TEST_F(EndPagesTest, WinTextComesFromTheGameFlowOrTheMessageShownOrNot) {
    win->SetWinText("Well done");
    EXPECT_EQ("Well done", win->winText->text);
    Messenger::Broadcast(Message::SetWinText, std::string("Clever!"));
    EXPECT_EQ("Clever!", win->winText->text);
}

// A reason sent while the page is hidden is shown next; without one the default shows, and the
// next loss starts again without a reason.
TEST_F(EndPagesTest, LosingReasonIsColouredAndFallsBackToTheDefault) {
    Messenger::Broadcast(Message::SetLosingReason, std::string("{0} is not a number"));
    lose->Show().Forget();
    EXPECT_EQ("<color=#C93030>Why:</color> {0} is not a number", lose->losingReason->text);
    lose->Hide().Forget();
    lose->Show().Forget();
    EXPECT_EQ("<color=#C93030>Why:</color> Too bad", lose->losingReason->text);
    Messenger::Broadcast(Message::SetLosingReason, std::string("Too slow"));
    EXPECT_EQ("<color=#C93030>Why:</color> Too slow", lose->losingReason->text);
}

}  // namespace
