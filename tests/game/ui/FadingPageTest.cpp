/*
 * Drives fading popups through Show and Hide in frames of 0.25 s and checks alpha, flags and task
 * state between frames. MakePopup builds each page switched off, with its own canvas and group, so
 * a test sees everything Show has to turn on. A fade ends in one frame and the task waiting for it
 * completes in the next, which is why many tests step once more after the last alpha check.
 * NoticeTest reuses the same set-up for a page that also moves and hides itself.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/pages/UIText.h"

namespace {

class Popup : public UIPageFadeCanvasGroup {};

// A popup with its own canvas and canvas group, fading in over 1 s and out over 0.5 s, linearly.
class FadingPageTest : public UiTest {
protected:
    template <class T>
    T* MakePopup(const std::string& name) {
        auto* go = engine::GameObject::Create(name);
        auto* page = go->AddComponent<T>();
        page->canvas = go->AddComponent<engine::Canvas>();
        page->canvasGroup = go->AddComponent<engine::CanvasGroup>();
        page->fadeInDuration = 1.0f;
        page->fadeOutDuration = 0.5f;
        // Canvas and object both start off, so a test that finds them on knows that Show did it.
        page->canvas->SetEnabled(false);
        go->SetActive(false);
        return page;
    }
    float Alpha(UIPageFadeCanvasGroup* p) { return p->canvasGroup->alpha; }

    Popup* popup = MakePopup<Popup>("popup");
};

TEST_F(FadingPageTest, FadesInRealTimeWhilePlayIsPaused) {
    engine::Time::SetTimeScale(0);
    auto show = popup->Show();
    EXPECT_TRUE(popup->canvas->enabled());
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_TRUE(popup->canvasGroup->interactable);
    EXPECT_FLOAT_EQ(0, Alpha(popup));
    // Two frames make 0.5 s of the 1 s fade, hence alpha 0.5, although the time scale is 0.
    Step(2);
    EXPECT_FLOAT_EQ(0.5f, Alpha(popup));
    EXPECT_FALSE(show.IsCompleted());
    Step(2);
    EXPECT_FLOAT_EQ(1, Alpha(popup));
    Step();  // the wait sees the finished fade at the next poll
    EXPECT_TRUE(show.IsSucceeded());
}

TEST_F(FadingPageTest, HidingFadesOutThenSwitchesThePageOff) {
    (void)popup->Show();
    // Four frames finish the 1 s fade in, and the fifth lets the pending Show complete before Hide
    // is called.
    Step(5);
    auto hide = popup->Hide();
    EXPECT_FALSE(popup->canvasGroup->interactable);
    EXPECT_FLOAT_EQ(1, Alpha(popup));
    Step(2);
    EXPECT_FLOAT_EQ(0, Alpha(popup));
    // The fade out is over after 0.5 s, but the object stays active until Hide's wait notices it
    // one frame later.
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    Step();
    EXPECT_TRUE(hide.IsSucceeded());
    EXPECT_FALSE(popup->canvas->enabled());
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST_F(FadingPageTest, AHideDuringTheFadeInEndsThePendingShow) {
    auto show = popup->Show();
    Step(2);
    auto hide = popup->Hide();
    EXPECT_FLOAT_EQ(1, Alpha(popup));  // the fade out starts from full
    Step();
    EXPECT_TRUE(show.IsSucceeded());
    // Alpha was 0.5 when Hide came and jumped to 1. One frame is 0.25 s of the 0.5 s fade out, so
    // it is back at 0.5.
    EXPECT_FLOAT_EQ(0.5f, Alpha(popup));
    Step(2);
    EXPECT_TRUE(hide.IsSucceeded());
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST_F(FadingPageTest, AShowDuringTheFadeOutKeepsThePopupUp) {
    (void)popup->Show();
    Step(5);
    auto hide = popup->Hide();
    Step();
    auto show = popup->Show();
    // Show restarts the fade from 0, not from the 0.5 that the fade out had reached.
    EXPECT_FLOAT_EQ(0, Alpha(popup));
    // Six frames cover the new 1 s fade and its poll, and also the time the overtaken Hide would
    // have needed to switch the page off.
    Step(6);
    EXPECT_TRUE(hide.IsSucceeded());
    EXPECT_TRUE(show.IsSucceeded());
    EXPECT_TRUE(popup->isShown);
    EXPECT_TRUE(popup->canvas->enabled());
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_TRUE(popup->canvasGroup->interactable);
    EXPECT_FLOAT_EQ(1, Alpha(popup));
}

TEST_F(FadingPageTest, AFadeOfNoDurationEndsAtTheNextUpdate) {
    popup->fadeInDuration = 0;
    auto show = popup->Show();
    EXPECT_FLOAT_EQ(0, Alpha(popup));
    Step();
    EXPECT_FLOAT_EQ(1, Alpha(popup));
    Step();
    EXPECT_TRUE(show.IsSucceeded());
}

TEST_F(FadingPageTest, WithoutACanvasGroupThePopupShowsWithoutFading) {
    popup->canvasGroup = nullptr;
    // No frame is stepped here: with nothing to fade, Show completes within the call.
    EXPECT_TRUE(popup->Show().IsSucceeded());
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_GE(log.Count(engine::LogLevel::Error, "Popup on popup has no canvasGroup"), 1);
}

// The notice rises 1 s from 200 below, stays 2 s and hides; its fades take 0.5 s each.
class NoticeTest : public FadingPageTest {
protected:
    NoticeTest() {
        // Replaces the 1 s set by MakePopup. The body can use notice because member initialisers
        // run before it.
        notice->fadeInDuration = 0.5f;
        notice->target = engine::GameObject::Create("panel", notice->transform())->transform();
        notice->target->SetLocalPosition({5, 0, 0});
        notice->yStartPos = -200;
        notice->moveDuration = 1;
        notice->delay = 2;
    }
    UIText* notice = MakePopup<UIText>("notice");
};

TEST_F(NoticeTest, RisesStaysAndLeavesAlsoWhilePlayIsPaused) {
    engine::Time::SetTimeScale(0);
    auto show = notice->Show();
    EXPECT_FLOAT_EQ(-200, notice->target->localPosition().y);
    EXPECT_FLOAT_EQ(5, notice->target->localPosition().x);
    Step(2);
    // Half of the 1 s rise from -200 to 0 gives -100, while the 0.5 s fade in is already complete.
    EXPECT_FLOAT_EQ(-100, notice->target->localPosition().y);
    EXPECT_FLOAT_EQ(1, Alpha(notice));
    EXPECT_TRUE(notice->Show().IsSucceeded());  // up already: nothing restarts
    Step(3);
    EXPECT_FLOAT_EQ(0, notice->target->localPosition().y);
    EXPECT_TRUE(notice->isShown);
    // The rise ended in frame 4 and was noticed in frame 5, so the 2 s stay runs for these eight
    // frames up to frame 13.
    Step(8);  // 2 s up
    EXPECT_FALSE(notice->isShown);
    // Two frames for the 0.5 s fade out and one for the poll that switches the object off.
    Step(3);
    EXPECT_TRUE(show.IsSucceeded());
    EXPECT_FALSE(notice->gameObject()->activeSelf());
}

}  // namespace
