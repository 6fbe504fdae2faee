#include <string>
#include <vector>

#include "PagesFixture.h"
#include "engine/platform/AdScreen.h"
#include "engine/ui/Image.h"
#include "game/ads/ManagerAds.h"
#include "game/pages/UIPageLevelLoading.h"

namespace {

class LoadingPageTest : public PagesTest {
protected:
    LoadingPageTest() {
        page = AddPage<UIPageLevelLoading>();
        page->loadingText = TextOn(page);
        page->fillImage = Child<engine::Image>(page, "fill");
        page->fadeBg = Child<engine::Image>(page, "cover");
        page->filledTime = 1;
        page->fadeOutDuration = 0.5f;
        page->fadeInDuration = 0.5f;
        StartPages();
    }
    UIPageLevelLoading* page;
};

// The show is a timed pause: it ends with the bar full, after the cover's fade and the fill.
TEST_F(LoadingPageTest, ShowCompletesOnlyWhenTheBarIsFull) {
    auto show = page->Show();
    EXPECT_EQ("0%", page->loadingText->text);
    EXPECT_FLOAT_EQ(0, page->fillImage->GetFillAmount());
    EXPECT_FLOAT_EQ(1, page->fadeBg->color.a);

    std::vector<std::string> texts;
    int frames = 0;
    while (!show.IsCompleted() && frames < 100) {
        Step();
        ++frames;
        if (page->fillAmount() < 1) {
            EXPECT_FALSE(show.IsCompleted()) << "done before the bar filled";
        }
        if (texts.empty() || texts.back() != page->loadingText->text)
            texts.push_back(page->loadingText->text);
    }
    ASSERT_TRUE(show.IsCompleted());
    // 0.5 s of fade and 1 s of fill in 0.25 s frames, and the frame each wait notices its end.
    EXPECT_GE(frames * kFrame, 1.5f);
    EXPECT_LE(frames * kFrame, 2.0f);
    EXPECT_FLOAT_EQ(0, page->fadeBg->color.a);
    EXPECT_FLOAT_EQ(1, page->fillImage->GetFillAmount());
    // Out-quad: the first quarter of the time fills 1 - 0.75² of the bar.
    EXPECT_EQ((std::vector<std::string>{"0%", "44%", "75%", "94%", "100%"}), texts);

    // Every show starts again from an empty bar.
    page->Hide().Forget();
    Step(4);
    EXPECT_FALSE(page->isShown);
    EXPECT_FLOAT_EQ(1, page->fadeBg->color.a);
    auto again = page->Show();
    EXPECT_EQ("0%", page->loadingText->text);
    EXPECT_FLOAT_EQ(0, page->fillImage->GetFillAmount());
}

// It runs in game time: shown with game time stopped, the bar stands still.
TEST_F(LoadingPageTest, BarStandsStillWhileGameTimeIsStopped) {
    engine::Time::SetTimeScale(0);
    auto show = page->Show();
    Step(40);
    EXPECT_FALSE(show.IsCompleted());
    EXPECT_EQ("0%", page->loadingText->text);
    engine::Time::SetTimeScale(1);
    StepUntil(show);
    EXPECT_EQ("100%", page->loadingText->text);
}

TEST_F(LoadingPageTest, MediumRectangleIsUpWhileTheBarFills) {
    auto* ads = engine::GameObject::Create("Ads")->AddComponent<ManagerAds>();
    auto* mrec = ads->gameObject()->AddComponent<BannerMrec>();
    ads->bannerMrec = mrec;
    mrec->LoadAdMrec();
    mrec->HideMrec();
    auto& screen = engine::AdScreen::Current();
    auto mrecUp = [&] { return screen.Box(mrec->_adUnitId).visible; };
    ads->ShowBanner();
    auto show = page->Show();
    StepUntil(show);
    EXPECT_FALSE(screen.bannerVisible());
    EXPECT_TRUE(mrecUp());
    auto hide = page->Hide();
    StepUntil(hide);
    EXPECT_FALSE(mrecUp());
    EXPECT_FALSE(screen.bannerVisible());
}

}  // namespace
