/*
 * Runs the in-game display against a simulated clock: the countdown, the level's texts, the wrong
 * icon, the quote and the item counter. The clock counts only while it is playing and the display
 * is shown, and it follows the time scale; running out broadcasts TimeUp once, stops game time and
 * brings up the popup. From there a test gives up, which leads to the lose page, or gains a minute
 * through a rewarded advert or a direct revive. Most durations are multiples of the quarter-second
 * frame, so the values expected partway can be worked out by hand.
 */
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "PagesFixture.h"
#include "engine/platform/SimAdMediation.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/ads/ManagerAds.h"
#include "game/boot/GameManager.h"
#include "game/core/Message.h"
#include "game/pages/UIPageGameplay.h"
#include "game/pages/UIPageLose.h"
#include "game/pages/UIPageTimeUp.h"
#include "game/ui/CountItemAndSetProgressBar.h"

namespace {

class GameplayTest : public PagesTest {
protected:
    // Does not start the pages, so that a test can still replace fields or add texts first.
    // StartLevel or the test itself calls StartPages afterwards.
    GameplayTest() {
        hud = AddPage<UIPageGameplay>();
        hud->clockFillImage = Child<engine::Image>(hud, "clockFill");
        hud->secondsText = Child<engine::Text>(hud, "seconds");
        hud->clock = engine::GameObject::Create("clock", hud->transform());
        // Inactive at first, so a test that finds the clock active knows that the show switched it
        // on.
        hud->clock->SetActive(false);
        hud->titleText = Child<engine::Text>(hud, "title");
        hud->startText = Child<engine::Text>(hud, "startText");
        hud->startTextObj = hud->startText->gameObject();
        hud->levelQuoteText = Child<engine::Text>(hud, "quoteText");
        hud->levelQuoteObj = hud->levelQuoteText->gameObject();
        hud->levelQuoteObj->SetActive(false);
        hud->wrongIcon = Child<engine::Transform>(hud, "wrong");
        hud->fadeBg = Child<engine::Image>(hud, "fadeBg");
        hud->fadeInDuration = hud->fadeOutDuration = 0.5f;
        hud->backgroundMusic = "Music";
        counter = Child<CountItemAndSetProgressBar>(hud, "counter");
        counter->text = TextOn(counter);
        counter->fillImage = Child<engine::Image>(counter, "fill");
        // Two frames of a quarter second, so a single Step lands halfway through a fill.
        counter->duration = 0.5f;
        hud->progressBar = counter;
        timeUp = AddPage<UIPageTimeUp>();
        timeUp->canvasGroup = timeUp->gameObject()->AddComponent<engine::CanvasGroup>();
        timeUp->fadeInDuration = timeUp->fadeOutDuration = 0.5f;
        timeUp->rejectButton = Child<engine::Button>(timeUp, "reject");
        timeUp->acceptButton = Child<engine::Button>(timeUp, "accept");
        lose = AddPage<UIPageLose>();
        lose->losingReason = TextOn(lose);
        // Counts the broadcasts rather than setting a flag, so a second time-up for the same level
        // is noticed.
        Messenger::AddListener(Message::TimeUp, [this] { ++timeUps; });
    }

    // A level of `seconds` on screen with its clock running.
    void StartLevel(float seconds) {
        StartPages();
        hud->SetPlayingTime(seconds);
        hud->StartPlaying();
        hud->Show().Forget();
    }

    std::string Seconds() const { return hud->secondsText->text; }
    float ClockFill() const { return hud->clockFillImage->GetFillAmount(); }

    UIPageGameplay* hud;
    CountItemAndSetProgressBar* counter;
    UIPageTimeUp* timeUp;
    UIPageLose* lose;
    int timeUps = 0;
};

// A 2-second level in 0.5-second frames: the fill shows the clock as it stood before the frame's
// step, the text as it stands after it.
TEST_F(GameplayTest, ClockShowsFillAndSecondsAndRunsOutOnceOnTheStepThatReachesTheLimit) {
    StartLevel(2);
    struct Frame {
        float fill;
        const char* seconds;
    };
    // The fill is the share left before the step: 2/2, 1.5/2, 1/2, 0.5/2. The text rounds what is
    // left after it, with halves going to the even number: 1.5 gives 2, 1 gives 1, 0.5 gives 0 and
    // 0 gives 0.
    const Frame frames[] = {{1, "2"}, {0.75f, "1"}, {0.5f, "0"}, {0.25f, "0"}};
    for (const Frame& f : frames) {
        // Checked before each of the four steps, so the time-up can only come on the last one.
        EXPECT_EQ(0, timeUps);
        engine.Step(0.5f);
        EXPECT_FLOAT_EQ(f.fill, ClockFill());
        EXPECT_EQ(f.seconds, Seconds());
    }
    EXPECT_EQ(1, timeUps);
    EXPECT_FALSE(hud->isPlaying);
    EXPECT_FLOAT_EQ(0, engine::Time::timeScale());
    EXPECT_TRUE(timeUp->isShown);
    // Game time is stopped now, so further frames add nothing. The fill stays at 0.25 because it
    // was last written before the step that reached the limit.
    engine.StepFrames(4, 0.5f);
    EXPECT_EQ(1, timeUps);
    EXPECT_FLOAT_EQ(2, hud->elapsedTime);
    EXPECT_FLOAT_EQ(0.25f, ClockFill());
}

TEST_F(GameplayTest, SecondsLeftRoundHalfToEvenAndGoBelowZero) {
    StartLevel(60);
    // 58.5 and 59.5 are both halves and go to the even neighbours 58 and 60. A remainder of -0.4
    // must read "0", without a minus sign, while -0.6 rounds to -1.
    for (auto [left, shown] : std::vector<std::pair<float, std::string>>{
             {58.5f, "58"}, {59.5f, "60"}, {0.4f, "0"}, {-0.4f, "0"}, {-0.6f, "-1"}}) {
        // The cases below zero run the clock out and end play, so it is started again for each
        // case. That also sets `elapsedTime` back to 0, so the value for the case is written
        // afterwards.
        hud->StartPlaying();
        engine::Time::SetTimeScale(1);  // a time-up before stopped it
        // One frame is taken off because the step adds it back before the text is written. For
        // 58.5 left, 60 - 58.5 - 0.25 gives 1.25, which the step turns into 1.5.
        hud->elapsedTime = 60 - left - kFrame;
        Step();
        EXPECT_EQ(shown, Seconds()) << left;
    }
}

TEST_F(GameplayTest, ClockCountsOnlyOnceShownAndStandsStillAtTimeScaleZero) {
    StartPages();
    hud->SetPlayingTime(10);
    hud->StartPlaying();
    Step(3);
    EXPECT_FLOAT_EQ(0, hud->elapsedTime) << "not shown yet";
    EXPECT_EQ("", Seconds());
    hud->Show().Forget();
    engine::Time::SetTimeScale(0);
    Step(3);
    EXPECT_FLOAT_EQ(0, hud->elapsedTime);
    // The text is written even when the frame adds no time, so the full ten seconds show while
    // game time is stopped.
    EXPECT_EQ("10", Seconds());
    EXPECT_EQ(0, timeUps);
    engine::Time::SetTimeScale(1);
    Step();
    EXPECT_FLOAT_EQ(kFrame, hud->elapsedTime);
}

TEST_F(GameplayTest, RevivedAtTimeUpAndWonTenSecondsLaterUsesSeventyOfAHundredAndTwenty) {
    StartLevel(60);
    // A single frame of 60 seconds uses up the whole level.
    engine.Step(60);
    ASSERT_EQ(1, timeUps);
    // The revive raises the limit from 60 to 120 and keeps the 60 seconds already used. Twenty
    // frames of half a second then bring the use to 70, and 70/120 is about 0.58, which earns two
    // stars. The time scale is set back by hand because the popup, which would otherwise do it, is
    // not answered here.
    hud->Revive();
    engine::Time::SetTimeScale(1);
    engine.StepFrames(20, 0.5f);
    Messenger::Broadcast(Message::LevelWin);
    EXPECT_FLOAT_EQ(70.0f / 120.0f, hud->GetPassedTimePercentage());
    EXPECT_EQ(2, GameManager::GetStarByPassedTimePercentage(hud->GetPassedTimePercentage()));
}

// StopCoolDown is a pause a level node can lift; a win or a loss ends the level's clock until
// the next level starts it.
TEST_F(GameplayTest, ContinueRunsTheClockOnAfterStopCoolDownButNotAfterTheLevelEnded) {
    StartLevel(60);
    Messenger::Broadcast(Message::StopCoolDown);
    Step(2);
    EXPECT_FLOAT_EQ(0, hud->elapsedTime);
    hud->ContinuePlaying();
    Step();
    EXPECT_FLOAT_EQ(kFrame, hud->elapsedTime);

    // Once the level has ended, neither call may have an effect: continuing must not set the clock
    // running, and reviving must not raise the limit from 60 to 120. StartPlaying at the top of
    // the loop clears the end of the round before.
    for (auto end : {Message::LevelWin, Message::LevelLose}) {
        hud->StartPlaying();
        Messenger::Broadcast(end);
        hud->ContinuePlaying();
        hud->Revive();
        Step(2);
        EXPECT_FALSE(hud->isPlaying) << end.name;
        EXPECT_FLOAT_EQ(0, hud->elapsedTime) << end.name;
        EXPECT_FLOAT_EQ(60, hud->playingTime) << end.name;
    }
    hud->StartPlaying();
    Step();
    EXPECT_FLOAT_EQ(kFrame, hud->elapsedTime) << "a new level runs it again";
}

// The game goes on at time scale 1 while the display fades out (the pause page's home button):
// the clock must not time the level out meanwhile.
TEST_F(GameplayTest, HideStopsTheClockAtOnceAndFadesTheOverlayInRealTime) {
    // One frame uses half of this level. The four frames of the hide would run it out if the clock
    // kept going, so `timeUps` staying at 0 proves that it stopped.
    StartLevel(0.5f);
    Step();
    auto hide = hud->Hide();
    // Read before any frame is stepped: the clock has to stop in the call itself, not when the
    // fade ends.
    EXPECT_FALSE(hud->isPlaying);
    Step(4);
    EXPECT_TRUE(hide.IsCompleted());
    EXPECT_EQ(0, timeUps);
    EXPECT_FLOAT_EQ(kFrame, hud->elapsedTime);
    EXPECT_FLOAT_EQ(1, hud->fadeBg->color.a);
    EXPECT_FALSE(hud->gameObject()->activeSelf());

    // The show's fade runs while game time stands still.
    engine::Time::SetTimeScale(0);
    // The hide left the overlay opaque, and the show clears it over half a second, so one frame
    // gives an alpha of 0.5.
    auto show = hud->Show();
    Step();
    EXPECT_FLOAT_EQ(0.5f, hud->fadeBg->color.a);
    Step(2);
    EXPECT_TRUE(show.IsCompleted());
    EXPECT_FLOAT_EQ(0, hud->fadeBg->color.a);
}

TEST_F(GameplayTest, ShowTitlesTheLevelAndShowsItsStartTextForFiveSeconds) {
    // The level id is the key of the title, and with "StartText." in front it is the key of the
    // start text. The odd capitals check that the title gets a capital on each word and small
    // letters elsewhere.
    localization->texts = {{"L12", "tHE BIG cat"}, {"StartText.L12", "Find the cat!"}};
    hud->SetCurrentLevelId("L12");
    // Left at full size on purpose, so the zero scale checked below must come from the show.
    hud->wrongIcon->SetLocalScale(engine::Vector3::one());
    StartLevel(60);
    EXPECT_EQ("The Big Cat", hud->titleText->text);
    EXPECT_EQ("Find the cat!", hud->startText->text);
    EXPECT_TRUE(hud->startTextObj->activeSelf());
    EXPECT_TRUE(hud->clock->activeSelf());
    EXPECT_FALSE(hud->levelQuoteObj->activeSelf());
    EXPECT_FLOAT_EQ(0, hud->wrongIcon->localScale().x);
    EXPECT_EQ("Music", audio->played.back());

    // A second start text restarts its five seconds.
    Step(19);  // 4.75 s
    hud->Hide().Forget();
    Step(2);
    hud->Show().Forget();
    // By now more than five seconds have passed since the first show, but only 4.75 since the
    // second. If the first show's timer were still running, it would have hidden the text already.
    // Two more frames make 5.25 seconds and the text goes.
    Step(19);
    EXPECT_TRUE(hud->startTextObj->activeSelf());
    Step(2);
    EXPECT_FALSE(hud->startTextObj->activeSelf());

    // A language change while shown titles it again, without showing the start text.
    localization->texts["L12"] = "le GROS chat";
    localization->changed.Invoke();
    EXPECT_EQ("Le Gros Chat", hud->titleText->text);
    EXPECT_FALSE(hud->startTextObj->activeSelf());
}

TEST_F(GameplayTest, ShowingAShownPageSubscribesNothingTwice) {
    StartLevel(60);
    Step(3);
    // Showing a page that is already up completes without a frame. One handler on `changed` means
    // the second call added none, and the hide must bring the number down to zero.
    auto again = hud->Show();
    EXPECT_TRUE(again.IsCompleted());
    EXPECT_EQ(1u, localization->changed.size());
    hud->Hide().Forget();
    Step(3);
    EXPECT_EQ(0u, localization->changed.size());
}

// Heard while the page is hidden: the clock stops and the counter counts.
TEST_F(GameplayTest, MessagesActWhileHidden) {
    StartLevel(60);
    hud->Hide().Forget();
    Step(3);
    // The clock is set playing again after the hide, since otherwise StopCoolDown would have
    // nothing to stop and the check would pass by itself.
    hud->StartPlaying();
    Messenger::Broadcast(Message::StopCoolDown);
    EXPECT_FALSE(hud->isPlaying);
    Messenger::Broadcast(Message::SetNumberProgression, 3);
    Messenger::Broadcast(Message::IncreaseProgression);
    EXPECT_EQ("1/3", counter->text->text);
}

TEST_F(GameplayTest, ClockFollowsTheTimeScale) {
    StartLevel(10);
    engine::Time::SetTimeScale(0.5f);
    // Two quarter-second frames at half speed add 2 * 0.25 * 0.5 = 0.25 seconds.
    Step(2);
    EXPECT_FLOAT_EQ(0.25f, hud->elapsedTime);
    engine::Time::SetTimeScale(0);  // a popup that stops game time freezes the clock
    Step(8);
    EXPECT_FLOAT_EQ(0.25f, hud->elapsedTime);
    EXPECT_EQ(0, timeUps);
}

TEST_F(GameplayTest, AnEmptyClockHasNoShareAndRunsOutAtOnce) {
    StartPages();
    // No playing time has been set, so the share is 0/0, which is NaN in floating point. A caller
    // that needs a usable share has to set the limit first.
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
    // Both listeners write to one list, which makes the order of the two messages visible. The
    // reason has to come first, because the lose page puts it into its text when the loss shows
    // it.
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
    // The click, then the lose page's own sound as it shows.
    EXPECT_EQ("ClickButton", audio->played.at(audio->played.size() - 2));
    // The lose page is up within the click itself, while the popup still needs a few frames to
    // fade out and switch its object off.
    EXPECT_TRUE(lose->isShown);
    Step(3);
    EXPECT_FALSE(timeUp->isShown);
    EXPECT_FALSE(timeUp->gameObject()->activeSelf());
    EXPECT_EQ("<color=#C93030>Reason:</color> Out of time", lose->losingReason->text);
}

TEST_F(GameplayTest, ContinuingAfterARewardedAdvertGivesTheClockAMinuteMore) {
    auto* ads = engine::GameObject::Create("Ads")->AddComponent<ManagerAds>();
    auto& core = engine::SimulationCore::Current();
    // Requests to the advert service now stay open until the test answers them, so the test
    // decides when the start-up and the advert complete.
    core.SetPolicy(engine::AnswerPolicy::ByHand);
    StartLevel(0.5f);
    Step(2);
    core.Answer("InitializeSdk", engine::SimAnswer::Ok());  // the manager's handlers are in
    ASSERT_TRUE(timeUp->isShown);

    // No advert ready: nothing changes.
    int failures = 0;
    ads->OnShowRewardedFailed.Add([&] { ++failures; });
    // Accepting without an advert reports one failure and leaves the popup up and the clock
    // stopped, so the player can try again or give up.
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
    // The reward adds 60 seconds to the level's limit of 0.5.
    EXPECT_FLOAT_EQ(60.5f, hud->playingTime);
    EXPECT_TRUE(hud->isPlaying);
    EXPECT_FLOAT_EQ(1, engine::Time::timeScale());
    // Read here because the number of frames the reward took is not fixed. Only the growth over
    // one further frame is compared, which shows that the clock is running again.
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
    // The second message arrives when the icon is at 0.5 and starts a new half-second tween from
    // there. One frame covers half of the rest, giving 0.75, and the next reaches 1. A restart
    // from zero would show 0.5 again.
    Messenger::Broadcast(Message::ShowWrongIcon);
    Step();
    EXPECT_FLOAT_EQ(0.75f, hud->wrongIcon->localScale().x);
    Step();
    EXPECT_FLOAT_EQ(1, hud->wrongIcon->localScale().x);
}

// Heard while the page is hidden too; a second quote restarts the five seconds.
TEST_F(GameplayTest, QuoteHidesTheStartTextAndStaysFiveSeconds) {
    auto* startText = engine::GameObject::Create("start", hud->transform());
    auto* quote = engine::GameObject::Create("quote", hud->transform());
    quote->SetActive(false);
    // The fixture's objects are swapped for new ones before StartPages, while the pages have not
    // yet been initialised.
    hud->startTextObj = startText;
    hud->levelQuoteObj = quote;
    hud->levelQuoteText = Child<engine::Text>(hud, "quoteText");
    StartPages();

    Messenger::Broadcast(Message::SetQuoteTextThenShow, std::string("First"));
    EXPECT_FALSE(startText->activeSelf());
    EXPECT_TRUE(quote->activeSelf());
    Step(19);  // 4.75 s
    EXPECT_TRUE(quote->activeSelf());
    // Sent at 4.75 seconds, just before the first quote would go. Nineteen more frames reach 9.5
    // seconds in all but only 4.75 for this quote, so it is still up; two more take it past five.
    // The start text does not come back afterwards.
    Messenger::Broadcast(Message::SetQuoteTextThenShow, std::string("Second"));
    EXPECT_EQ("Second", hud->levelQuoteText->text);
    Step(19);
    EXPECT_TRUE(quote->activeSelf());
    Step(2);
    EXPECT_FALSE(quote->activeSelf());
    EXPECT_FALSE(startText->activeSelf());
}

// The counter's cases, each read halfway through a half-second fill (linear).
struct CounterCase {
    const char* name;
    // Runs on a counter put back to zero. The text is compared straight after it, the fill one
    // frame later.
    std::function<void(CountItemAndSetProgressBar&)> act;
    std::string text;
    float fill;
};

TEST_F(GameplayTest, ItemCounterCases) {
    auto increase = [](CountItemAndSetProgressBar& c, int n) {
        for (int i = 0; i < n; ++i) c.IncreaseItem();
    };
    const CounterCase cases[] = {
        {"a new total empties the bar", [](auto& c) { c.SetMaxItems(5); }, "0/5", 0},
        {"three of five head for 0.6",
         [&](auto& c) {
             // Three of five is a target of 0.6, and half of the way from 0 is 0.3.
             c.SetMaxItems(5);
             increase(c, 3);
         },
         "3/5", 0.3f},
        {"past the total eases to full",
         [&](auto& c) {
             c.SetMaxItems(5);
             increase(c, 5);
             // Places the bar at 0.6 and ends its tween, so that the sixth item starts from a
             // known point. The target 6/5 is held to 1, and halfway from 0.6 to 1 is 0.8; without
             // the limit it would be 0.9.
             c.fillImage->SetFillAmount(0.6f);
             c.fillTween.Kill();
             increase(c, 1);
         },
         "6/5", 0.8f},
        {"no total eases to full", [&](auto& c) { increase(c, 1); }, "1/0", 0.5f},
        {"a new total leaves a running fill going",
         [&](auto& c) {
             c.SetMaxItems(2);
             increase(c, 2);
             // The count and total change at once to 0/4, but the tween already heading for 2/2 is
             // left alone and passes 0.5 after one frame.
             c.SetMaxItems(4);
         },
         "0/4", 0.5f},
        {"enabled again counts from 0 over the old total",
         [&](auto& c) {
             c.SetMaxItems(5);
             increase(c, 2);
             c.fillTween.Kill();
             c.fillImage->SetFillAmount(0.4f);
             // Switching the object off and on sets the count back to 0 and keeps the total of 5.
             // The bar is not touched and stays at the 0.4 placed by hand.
             c.gameObject()->SetActive(false);
             c.gameObject()->SetActive(true);
         },
         "0/5", 0.4f},
    };
    StartLevel(60);  // shown, so the counter is enabled
    for (const CounterCase& c : cases) {
        // The cases share one counter, so its fill, tween, total and count are all cleared. A
        // tween left from the case before would go on writing to the bar during this one.
        counter->fillImage->SetFillAmount(0);
        counter->fillTween.Kill();
        counter->maxItems = 0;
        counter->currentNumberItems = 0;
        c.act(*counter);
        EXPECT_EQ(c.text, counter->text->text) << c.name;
        Step();
        EXPECT_FLOAT_EQ(c.fill, counter->fillImage->GetFillAmount()) << c.name;
    }
}

}  // namespace
