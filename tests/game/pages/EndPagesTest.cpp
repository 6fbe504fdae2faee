/*
 * Shows and hides the win and lose pages frame by frame and checks the order of what they do:
 * fades, elements scaling in, sounds and broadcast messages. The fixture wires both pages alike,
 * adds the pages that the way home passes through, starts them all and then records three of the
 * messages in `heard`. Tests press buttons in the middle of an animation or with game time
 * stopped, then step on until the tasks end. The rest check the stars, the icon and the texts,
 * which change without a frame being stepped.
 */
#include <memory>
#include <string>
#include <vector>

#include "PagesFixture.h"
#include "engine/core/Time.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"
#include "game/core/Message.h"
#include "game/pages/UIPageDailyQuest.h"
#include "game/pages/UIPageGameplay.h"
#include "game/pages/UIPageGift.h"
#include "game/pages/UIPageHome.h"
#include "game/pages/UIPageLevelChest.h"
#include "game/pages/UIPageLevelLoading.h"
#include "game/pages/UIPageLose.h"
#include "game/pages/UIPageSkip.h"
#include "game/pages/UIPageStarChest.h"
#include "game/pages/UIPageWin.h"

namespace {

// The sprite covers a whole blank 2x2 texture with its pivot in the centre. Only the name matters,
// since the icon test compares names.
std::shared_ptr<engine::Sprite> NamedSprite(const std::string& name) {
    auto sprite = engine::Sprite::Create(std::make_shared<engine::Texture2D>(2, 2), {0, 0, 2, 2},
                                         {0.5f, 0.5f});
    sprite->name = name;
    return sprite;
}

class EndPagesTest : public PagesTest {
protected:
    // The fields are filled before StartPages, because initialisation already works on them: the
    // appearance elements, for one, are expected at scale zero before the first show.
    EndPagesTest() {
        icons->defaultIcon = NamedSprite("default");
        icons->icons = {NamedSprite("Level_001"), NamedSprite("Level_002")};
        win = AddPage<UIPageWin>();
        win->winText = TextOn(win);
        win->icons = icons;
        win->icon = Child<engine::Image>(win, "icon");
        for (int i = 0; i < 3; ++i)
            win->stars.push_back(engine::GameObject::Create("star", win->transform()));
        win->backButton = Child<engine::Button>(win, "back");
        win->nextButton = Child<engine::Button>(win, "next");
        win->canvasGroup = win->gameObject()->AddComponent<engine::CanvasGroup>();
        win->clickButtonSound = "Click";
        win->winSound = "Win";
        Appearance(*win);
        lose = AddPage<UIPageLose>();
        lose->losingReason = TextOn(lose);
        lose->icons = icons;
        lose->icon = Child<engine::Image>(lose, "icon");
        lose->replayButton = Child<engine::Button>(lose, "replay");
        lose->homeButton = Child<engine::Button>(lose, "home");
        lose->skipButton = Child<engine::Button>(lose, "skip");
        lose->canvasGroup = lose->gameObject()->AddComponent<engine::CanvasGroup>();
        lose->clickButtonSound = "Click";
        lose->loseSoundName = "Lose";
        Appearance(*lose);
        // The first text is the coloured label in front of a reason, and the second is the reason
        // shown when none was sent.
        localization->texts = {{"LosingReason", "Why"}, {"Lose.Default", "Too bad"}};
        // The pages the way home passes through.
        hud = AddPage<UIPageGameplay>();
        loading = AddPage<UIPageLevelLoading>();
        loading->filledTime = 0.5f;
        home = AddPage<UIPageHome>();
        AddPage<UIPageLevelChest>();
        AddPage<UIPageStarChest>();
        AddPage<UIPageGift>();
        AddPage<UIPageDailyQuest>();
        AddPage<UIPageSkip>();
        StartPages();
        // `name` is captured by value because the loop variable is gone by the time a message
        // arrives. The names land in `heard` in the order of the broadcasts.
        for (auto name : {Message::PlayNextLevel, Message::CleanLevel, Message::Replay})
            Messenger::AddListener(name, [this, name] { heard.push_back(std::string(name.name)); });
    }
    // Four elements scaling in 0.25 s apart, to 1 over 0.25 s.
    template <class Page>
    void Appearance(Page& page) {
        // A canvas of its own, so its buttons are pressed as the player would press them.
        page.canvas = page.gameObject()->template AddComponent<engine::Canvas>();
        page.canvas->SetEnabled(false);
        for (int i = 0; i < 4; ++i)
            page.appearanceList.push_back(Child<engine::Transform>(&page, "element"));
        page.scaleDuration = 0.25f;
        page.delayScale = 0.25f;
        page.fadeInDuration = page.fadeOutDuration = 0.25f;
    }
    template <class Page>
    int ElementsIn(const Page& page) const {
        // The threshold of 0.99 allows for rounding at the end of a scale tween. Each comparison
        // adds 0 or 1 to the count.
        int in = 0;
        for (const auto& e : page.appearanceList) in += e->localScale().x > 0.99f;
        return in;
    }
    // Compares with exact zero, so an element left partway through its tween fails. An empty list
    // would pass, which is why Appearance gives each page four elements.
    template <class Page>
    bool AllHidden(const Page& page) const {
        for (const auto& e : page.appearanceList)
            if (e->localScale() != engine::Vector3::zero()) return false;
        return true;
    }
    UIPageGameplay* hud;
    UIPageLevelLoading* loading;
    UIPageHome* home;
    std::vector<std::string> heard;
    // Built by its member initialiser before the constructor body runs, so both pages can be
    // handed the same container there.
    std::shared_ptr<IconHomeContainer> icons = std::make_shared<IconHomeContainer>();
    UIPageWin* win;
    UIPageLose* lose;
};

// Next is taken during the appearance and heard at once; the hide that follows stops the
// appearance before its next element and leaves every element at scale zero, the sound stopped.
TEST_F(EndPagesTest, NextDuringTheAppearanceSendsAtOnceAndTheHideZeroesEveryElement) {
    EXPECT_TRUE(AllHidden(*win)) << "from initialisation on";
    auto show = win->Show();
    Step(3);  // faded in, the first element on its way
    ASSERT_FALSE(show.IsCompleted());
    ASSERT_TRUE(engine::UISystem::Press(*win->nextButton)) << "interactable from the start";
    EXPECT_EQ((std::vector<std::string>{"PlayNextLevel"}), heard);
    // The hide starts while the show is still pending, and both tasks are then stepped on. An
    // appearance that carried on after the hide would leave an element above zero and fail the
    // check below.
    auto hide = win->Hide();
    StepUntil(hide);
    StepUntil(show);
    EXPECT_TRUE(AllHidden(*win));
    EXPECT_FALSE(win->canvasGroup->interactable);
    EXPECT_EQ((std::vector<std::string>{"Win", "Click"}), audio->played);
    EXPECT_EQ((std::vector<std::string>{"Win"}), audio->stopped);
}

// Back: the click, the page's fade, then the display's hide, the clean-up, the loading bar and
// the home page, each after the one before.
TEST_F(EndPagesTest, BackGoesHomeThroughTheLoadingPageInOrder) {
    auto show = win->Show();
    StepUntil(show);
    EXPECT_EQ(4, ElementsIn(*win));
    // The display is brought up as well, so that the way home has something to hide before the
    // clean-up.
    hud->Show().Forget();
    Step(4);
    std::vector<std::string> seen;
    // The state is noted inside the listener, at the moment of the clean-up. Checked after the
    // loop, both pages would be down whatever the order had been.
    Messenger::AddListener(Message::CleanLevel, [&] {
        seen.push_back(std::string("clean, win ") +
                       (win->gameObject()->activeSelf() ? "up" : "down") + ", display " +
                       (hud->isShown ? "up" : "down"));
    });
    ASSERT_TRUE(engine::UISystem::Press(*win->backButton));
    EXPECT_EQ("Click", audio->played.back());
    EXPECT_TRUE(heard.empty()) << "nothing before the fade";
    int frames = 0;
    bool loadingSeen = false;
    // Steps one frame at a time so that a brief loading page is not missed, and gives up after 40
    // frames if home does not come. While the loading page is up, home must not be.
    while (!home->isShown && frames++ < 40) {
        Step();
        if (loading->isShown) {
            loadingSeen = true;
            EXPECT_FALSE(home->isShown);
        }
    }
    EXPECT_EQ((std::vector<std::string>{"clean, win down, display down"}), seen);
    EXPECT_TRUE(loadingSeen);
    EXPECT_FALSE(loading->isShown);
    EXPECT_TRUE(home->isShown);
    EXPECT_EQ("Win", audio->stopped.front()) << "the win sound, as the page hid";
}

// Replay is heard before the page starts to hide; the page animates in full with game time
// stopped; of two reasons the later shows.
TEST_F(EndPagesTest, LosePagePlaysInRealTimeAndReplaySendsBeforeItsHide) {
    // With game time stopped, an animation that ran on scaled time would make no progress and the
    // show would still be pending after its 20 frames.
    engine::Time::SetTimeScale(0);
    Messenger::Broadcast(Message::SetLosingReason, std::string("first"));
    Messenger::Broadcast(Message::SetLosingReason, std::string("second"));
    auto show = lose->Show();
    StepUntil(show, 20);
    ASSERT_TRUE(show.IsCompleted()) << "faded and scaled in while game time stands still";
    EXPECT_EQ(4, ElementsIn(*lose));
    EXPECT_FLOAT_EQ(1, lose->canvasGroup->alpha);
    EXPECT_EQ("<color=#C93030>Why:</color> second", lose->losingReason->text);
    engine::Time::SetTimeScale(1);

    bool shownWhenHeard = false;
    // `isShown` is read while the message is being delivered. It is still true there but false
    // straight after the press, so the hide begins within the same press, once the message is out.
    Messenger::AddListener(Message::Replay, [&] { shownWhenHeard = lose->isShown; });
    ASSERT_TRUE(engine::UISystem::Press(*lose->replayButton));
    EXPECT_TRUE(shownWhenHeard);
    EXPECT_FALSE(lose->isShown);
    // The page stops counting as shown at once, but its object stays active until the fade is
    // over, hence the frames before this check.
    Step(3);
    EXPECT_FALSE(lose->gameObject()->activeSelf());
    EXPECT_TRUE(AllHidden(*lose));
    EXPECT_EQ((std::vector<std::string>{"Lose", "Click"}), audio->played);
}

TEST_F(EndPagesTest, StarsBelowTheNumberAreShown) {
    struct Case {
        int number;
        bool shown[3];
    };
    // Star i is shown when i is below the number: 2 lights the stars at 0 and 1. A number of 5
    // lights all three and must not run past the end of the list.
    for (Case c : {Case{0, {false, false, false}}, Case{2, {true, true, false}},
                   Case{3, {true, true, true}}, Case{5, {true, true, true}}}) {
        win->SetNumberActiveStars(c.number);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(c.shown[i], win->stars[i]->activeSelf()) << c.number;
    }
}

TEST_F(EndPagesTest, IconIsTheOneNamedLikeTheLevelElseTheDefault) {
    win->SetIcon("Level_002");
    EXPECT_EQ("Level_002", win->icon->sprite->name);
    // The container holds no sprite named Level_404, so the lookup falls back to `defaultIcon`.
    lose->SetIcon("Level_404");
    EXPECT_EQ("default", lose->icon->sprite->name);
}

// The page is not shown in this test, so both ways must write the text straight away rather than
// keep it for the next show.
TEST_F(EndPagesTest, WinTextComesFromTheGameFlowOrTheMessageShownOrNot) {
    win->SetWinText("Well done");
    EXPECT_EQ("Well done", win->winText->text);
    Messenger::Broadcast(Message::SetWinText, std::string("Clever!"));
    EXPECT_EQ("Clever!", win->winText->text);
}

// A reason sent while the page is hidden is shown next; without one the default shows, and the
// next loss starts again without a reason.
TEST_F(EndPagesTest, LosingReasonIsColouredAndFallsBackToTheDefault) {
    // The braces check that a reason is inserted as plain text: "{0}" must come out unchanged and
    // not be taken for a format placeholder.
    Messenger::Broadcast(Message::SetLosingReason, std::string("{0} is not a number"));
    // The text is read with no frame stepped, so the show has to set it before its fade begins.
    lose->Show().Forget();
    EXPECT_EQ("<color=#C93030>Why:</color> {0} is not a number", lose->losingReason->text);
    lose->Hide().Forget();
    Step(3);
    lose->Show().Forget();
    EXPECT_EQ("<color=#C93030>Why:</color> Too bad", lose->losingReason->text);
    // The page is already up here, so the new reason must replace the default text at once.
    Messenger::Broadcast(Message::SetLosingReason, std::string("Too slow"));
    EXPECT_EQ("<color=#C93030>Why:</color> Too slow", lose->losingReason->text);
}

}  // namespace
