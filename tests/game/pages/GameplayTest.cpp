#include <cmath>
#include <string>
#include <vector>

#include "PagesFixture.h"
#include "engine/platform/SimAdMediation.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/ads/ManagerAds.h"
#include "game/core/Message.h"
#include "game/pages/UIPageGameplay.h"
#include "game/pages/UIPageLose.h"
#include "game/pages/UIPageTimeUp.h"
#include "game/ui/UIProgressBar.h"

namespace {

class GameplayTest : public PagesTest {
protected:
    GameplayTest() {
        hud = AddPage<UIPageGameplay>();
        timeUp = AddPage<UIPageTimeUp>();
        timeUp->canvasGroup = timeUp->gameObject()->AddComponent<engine::CanvasGroup>();
        timeUp->fadeInDuration = timeUp->fadeOutDuration = 0.5f;
        timeUp->rejectButton = Child<engine::Button>(timeUp, "reject");
        timeUp->acceptButton = Child<engine::Button>(timeUp, "accept");
        lose = AddPage<UIPageLose>();
        lose->losingReason = TextOn(lose);
        Messenger::AddListener(Message::TimeUp, [this] { ++timeUps; });
    }

    // A level of `seconds` on screen with its clock running.
    void StartLevel(float seconds) {
        StartPages();
        hud->SetPlayingTime(seconds);
        hud->StartPlaying();
        hud->Show().Forget();
    }

    UIPageGameplay* hud;
    UIPageTimeUp* timeUp;
    UIPageLose* lose;
    int timeUps = 0;
};

TEST_F(GameplayTest, ClockCountsScaledTimeAndRunsOutOnce) {
    StartLevel(1);
    EXPECT_FLOAT_EQ(0, hud->GetPassedTimePercentage());
    Step(3);
    EXPECT_FLOAT_EQ(0.75f, hud->elapsedTime);
    EXPECT_FLOAT_EQ(0.75f, hud->GetPassedTimePercentage());
    EXPECT_TRUE(hud->isPlaying);
    EXPECT_EQ(0, timeUps);

    // The frame that brings the elapsed time exactly to the limit is the time-up.
    Step();
    EXPECT_EQ(1, timeUps);
    EXPECT_FALSE(hud->isPlaying);
    EXPECT_FLOAT_EQ(0, engine::Time::timeScale());
    EXPECT_TRUE(timeUp->isShown);

    Step(4);
    EXPECT_EQ(1, timeUps);
    EXPECT_FLOAT_EQ(1, hud->elapsedTime);
}

TEST_F(GameplayTest, ClockFollowsTheTimeScale) {
    StartLevel(10);
    engine::Time::SetTimeScale(0.5f);
    Step(2);
    EXPECT_FLOAT_EQ(0.25f, hud->elapsedTime);
    engine::Time::SetTimeScale(0);  // a popup that stops game time freezes the clock
    Step(8);
    EXPECT_FLOAT_EQ(0.25f, hud->elapsedTime);
    EXPECT_EQ(0, timeUps);
}

TEST_F(GameplayTest, LevelEndsAndStopCoolDownStopTheClockAndContinueRunsItOn) {
    StartLevel(60);
    for (auto message : {Message::StopCoolDown, Message::LevelWin, Message::LevelLose}) {
        const float before = hud->elapsedTime;
        Step();
        Messenger::Broadcast(message);
        Step(2);
        EXPECT_FALSE(hud->isPlaying) << message.name;
        EXPECT_FLOAT_EQ(before + kFrame, hud->elapsedTime) << message.name;
        hud->ContinuePlaying();
    }
    Step();
    EXPECT_FLOAT_EQ(1, hud->elapsedTime);
}

TEST_F(GameplayTest, AnEmptyClockHasNoShareAndRunsOutAtOnce) {
    StartPages();
    EXPECT_TRUE(std::isnan(hud->GetPassedTimePercentage()));
    hud->StartPlaying();
    hud->Show().Forget();
    Step();
    EXPECT_EQ(1, timeUps);
}

// Giving up sends the reason before the loss, runs game time again, and leaves the lose page up
// with the time-up reason.
TEST_F(GameplayTest, GivingUpAtTimeUpLosesWithTheTimeUpReason) {
    localization->texts = {{"TimeUp", "Out of time"}, {"LosingReason", "Reason"}};
    std::vector<std::string> heard;
    Messenger::AddListener(Message::SetLosingReason,
                           [&](std::string r) { heard.push_back("reason " + r); });
    Messenger::AddListener(Message::LevelLose, [&] { heard.push_back("lose"); });
    StartLevel(0.5f);
    Step(2);
    ASSERT_TRUE(timeUp->isShown);
    Step(2);  // the popup's fade-in runs while game time stands still

    timeUp->rejectButton->onClick.Invoke();
    EXPECT_EQ((std::vector<std::string>{"reason Out of time", "lose"}), heard);
    EXPECT_FLOAT_EQ(1, engine::Time::timeScale());
    EXPECT_EQ("ClickButton", audio->played.back());
    EXPECT_TRUE(lose->isShown);
    Step(3);
    EXPECT_FALSE(timeUp->isShown);
    EXPECT_FALSE(timeUp->gameObject()->activeSelf());
    EXPECT_EQ("<color=#C93030>Reason:</color> Out of time", lose->losingReason->text);
}

TEST_F(GameplayTest, ContinuingAfterARewardedAdvertGivesTheClockAMinuteMore) {
    auto* ads = engine::GameObject::Create("Ads")->AddComponent<ManagerAds>();
    auto& core = engine::SimulationCore::Current();
    core.SetPolicy(engine::AnswerPolicy::ByHand);
    StartLevel(0.5f);
    Step(2);
    core.Answer("InitializeSdk", engine::SimAnswer::Ok());  // the manager's handlers are in
    ASSERT_TRUE(timeUp->isShown);

    // No advert ready: nothing changes.
    int failures = 0;
    ads->OnShowRewardedFailed.Add([&] { ++failures; });
    timeUp->acceptButton->onClick.Invoke();
    Step(4);
    EXPECT_EQ(1, failures);
    EXPECT_TRUE(timeUp->isShown);
    EXPECT_FALSE(hud->isPlaying);

    engine::SimAdMediation::Current().SetReady(engine::FullscreenFormat::Rewarded,
                                               ads->rewardedAdsAdUnitId, true);
    timeUp->acceptButton->onClick.Invoke();
    ASSERT_TRUE(core.Answer("ShowRewarded", engine::SimAnswer::Ok("displayed reward hidden")));
    // The reward arrives on a later frame.
    for (int i = 0; i < 20 && timeUp->isShown; ++i) Step();
    EXPECT_FALSE(timeUp->isShown);
    EXPECT_FLOAT_EQ(60.5f, hud->playingTime);
    EXPECT_TRUE(hud->isPlaying);
    EXPECT_FLOAT_EQ(1, engine::Time::timeScale());
    const float before = hud->elapsedTime;
    Step();
    EXPECT_FLOAT_EQ(before + kFrame, hud->elapsedTime);
}

TEST_F(GameplayTest, WrongIconPopsFromTheScaleItReached) {
    hud->wrongIcon = Child<engine::Transform>(hud, "wrong");
    hud->wrongIcon->SetLocalScale(engine::Vector3::zero());
    hud->scaleUpValue = engine::Vector3::one();
    hud->scaleUpDuration = 0.5f;
    hud->showWrongIconSound = "Wrong";
    StartPages();
    Messenger::Broadcast(Message::ShowWrongIcon);
    EXPECT_EQ("Wrong", audio->played.back());
    Step();
    EXPECT_FLOAT_EQ(0.5f, hud->wrongIcon->localScale().x);
    Messenger::Broadcast(Message::ShowWrongIcon);
    Step();
    EXPECT_FLOAT_EQ(0.75f, hud->wrongIcon->localScale().x);
    Step();
    EXPECT_FLOAT_EQ(1, hud->wrongIcon->localScale().x);
}

TEST_F(GameplayTest, ItemCounterCountsPastItsTotal) {
    auto* bar = Child<UIProgressBar>(hud, "counter");
    bar->text = TextOn(bar);
    bar->fillImage = Child<engine::Image>(bar, "fill");
    bar->duration = 0.25f;
    hud->progressBar = bar;
    StartPages();
    Messenger::Broadcast(Message::SetNumberProgression, 5);
    EXPECT_EQ("0/5", bar->text->text);
    EXPECT_FLOAT_EQ(0, bar->fillImage->GetFillAmount());
    Messenger::Broadcast(Message::IncreaseProgression);
    Step();
    EXPECT_EQ("1/5", bar->text->text);
    EXPECT_FLOAT_EQ(0.2f, bar->fillImage->GetFillAmount());
    for (int i = 0; i < 5; ++i) Messenger::Broadcast(Message::IncreaseProgression);
    Step();
    EXPECT_EQ("6/5", bar->text->text);
    EXPECT_FLOAT_EQ(1, bar->fillImage->GetFillAmount());
}

// Heard while the page is hidden too; a second quote restarts the five seconds.
TEST_F(GameplayTest, QuoteHidesTheStartTextAndStaysFiveSeconds) {
    auto* startText = engine::GameObject::Create("start", hud->transform());
    auto* quote = engine::GameObject::Create("quote", hud->transform());
    quote->SetActive(false);
    hud->startTextObj = startText;
    hud->levelQuoteObj = quote;
    hud->levelQuoteText = Child<engine::Text>(hud, "quoteText");
    StartPages();

    Messenger::Broadcast(Message::SetQuoteTextThenShow, std::string("First"));
    EXPECT_FALSE(startText->activeSelf());
    EXPECT_TRUE(quote->activeSelf());
    Step(19);  // 4.75 s
    EXPECT_TRUE(quote->activeSelf());
    Messenger::Broadcast(Message::SetQuoteTextThenShow, std::string("Second"));
    EXPECT_EQ("Second", hud->levelQuoteText->text);
    Step(19);
    EXPECT_TRUE(quote->activeSelf());
    Step(2);
    EXPECT_FALSE(quote->activeSelf());
    EXPECT_FALSE(startText->activeSelf());
}

}  // namespace
