// The in-level popups and the head-up display's buttons over a fixture of the pages they reach,
// with the advertising manager on the simulated mediation service, answered by hand.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "PagesFixture.h"
#include "engine/data/EnumNames.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/SimAdMediation.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/ads/ManagerAds.h"
#include "game/core/DateTimeExtension.h"
#include "game/core/Message.h"
#include "game/core/PlayerPrefsKey.h"
#include "game/pages/UIPageAnswer.h"
#include "game/pages/UIPageGameplay.h"
#include "game/pages/UIPageHint.h"
#include "game/pages/UIPageLose.h"
#include "game/pages/UIPagePause.h"
#include "game/pages/UIPageRate.h"
#include "game/pages/UIPageSelectHintOrAnswer.h"
#include "game/pages/UIPageSetting.h"
#include "game/pages/UIPageSkip.h"
#include "game/pages/UIPageTimeUp.h"
#include "game/services/LanguageNames.h"

namespace {

// Every call the pages make of the sound service, in order, with the two volumes' states.
class JournalAudio : public SilentAudio {
public:
    // The id goes into the journal, while the sound type and the flag are dropped, so tests can
    // tell sounds apart by id alone.
    void Play(const std::string& id, AudioType, bool) override { calls.push_back("Play " + id); }
    void Pause(AudioType) override { calls.push_back("Pause"); }
    void Resume(AudioType) override { calls.push_back("Resume"); }
    // The journal entry names the channel and the flag keeps its state, so a page that asks
    // IsMuted later sees what its own switch did.
    void Mute(AudioType type) override {
        calls.push_back(type == AudioType::Music ? "Mute Music" : "Mute Sfx");
        (type == AudioType::Music ? musicMuted : sfxMuted) = true;
    }
    void Unmute(AudioType type) override {
        calls.push_back(type == AudioType::Music ? "Unmute Music" : "Unmute Sfx");
        (type == AudioType::Music ? musicMuted : sfxMuted) = false;
    }
    // A question is not journalled, so a page may read the state as often as it likes without
    // upsetting the exact call lists the tests compare.
    bool IsMuted(AudioType type) override {
        return type == AudioType::Music ? musicMuted : sfxMuted;
    }
    void StopPaused(AudioType) override { calls.push_back("StopPaused"); }
    // One list holds the calls of both channels, which lets a test check the order of a click
    // against a mute or a resume.
    std::vector<std::string> calls;
    bool sfxMuted = false, musicMuted = false;
};

// A table of texts that also remembers a current language, so the language buttons have something
// to read and change.
class Languages : public TableLocalization {
public:
    // The parse result is used unchecked: a page must pass a name that LanguageNames can parse.
    void ChangeLanguage(const std::string& name) override { current = *LanguageNames::Parse(name); }
    engine::SystemLanguage GetCurrentLanguage() override { return current; }
    engine::SystemLanguage current = engine::SystemLanguage::English;
};

// Builds the pages by hand, wires their serialized fields to fresh child objects, and records in
// `heard` the messages they send. Adverts are answered one by one through `core`, so a test
// decides when a reward arrives.
class PopupsTest : public PagesTest {
protected:
    PopupsTest() {
        // The base fixture's constructor has already run, so the locator is emptied before the
        // journalling sound service and the switchable localization go in.
        ServiceLocator::Clear();
        ServiceLocator::Registry<IAudioService>(sounds);
        ServiceLocator::Registry<ILocalizationService>(languages);
        // The head-up display is a plain page, without the canvas group and fade times that
        // AddPopup gives the popups.
        hud = AddPage<UIPageGameplay>();
        hud->secondsText = Child<engine::Text>(hud, "seconds");
        hud->clickButtonSound = "Click";
        hud->backButton = Child<engine::Button>(hud, "back");
        hud->hintButton = Child<engine::Button>(hud, "hint");
        hud->skipButton = Child<engine::Button>(hud, "skip");
        hud->boosterTimerButton = Child<engine::Button>(hud, "booster");
        hud->hintCounterText = Child<engine::Text>(hud, "hints");
        hud->boosterCounterText = Child<engine::Text>(hud, "boosters");
        hud->boosterText = Child<engine::Text>(hud, "boosterLabel");
        hud->boosterIcon = engine::GameObject::Create("boosterIcon", hud->transform());
        hud->boosterAdsIcon = engine::GameObject::Create("boosterAdsIcon", hud->transform());
        hud->boosterCounterGo = engine::GameObject::Create("boosterCounter", hud->transform());
        hud->boosterTimerButtonIcon = Child<engine::Image>(hud, "boosterPicture");
        // Both sprites show the same area of one texture and look alike; the tests tell them apart
        // as objects, not by their picture.
        auto texture = std::make_shared<engine::Texture2D>(4, 4);
        hud->availableTimerButtonIcon = engine::Sprite::Create(texture, {0, 0, 4, 4}, {0.5f, 0.5f});
        hud->unavailableTimerButtonIcon =
            engine::Sprite::Create(texture, {0, 0, 4, 4}, {0.5f, 0.5f});
        // Two empty materials are enough, since shared pointers compare by the object they point
        // at.
        hud->availableTimerMaterial = std::make_shared<engine::Material>();
        hud->unavailableTimerMaterial = std::make_shared<engine::Material>();
        hint = AddPopup<UIPageHint>();
        hint->closeButton = Child<engine::Button>(hint, "close");
        hint->content = Child<engine::Text>(hint, "content");
        hint->availableHint = Child<engine::Text>(hint, "count");
        answer = AddPopup<UIPageAnswer>();
        answer->closeButton = Child<engine::Button>(answer, "close");
        answer->content = Child<engine::Text>(answer, "content");
        choice = AddPopup<UIPageSelectHintOrAnswer>();
        choice->hintButton = Child<engine::Button>(choice, "hint");
        choice->ansButton = Child<engine::Button>(choice, "answer");
        choice->closeButton = Child<engine::Button>(choice, "close");
        choice->iconAds = engine::GameObject::Create("ads", choice->transform());
        choice->iconHint = engine::GameObject::Create("hintMark", choice->transform());
        choice->availableHintText = Child<engine::Text>(choice, "count");
        choice->clickButtonSound = "Click";
        skip = AddPopup<UIPageSkip>();
        skip->closeButton = Child<engine::Button>(skip, "close");
        skip->watchButton = Child<engine::Button>(skip, "watch");
        pause = AddPopup<UIPagePause>();
        pause->closeButton = Child<engine::Button>(pause, "close");
        pause->sfxToggle = Child<engine::Toggle>(pause, "sfx");
        pause->musicToggle = Child<engine::Toggle>(pause, "music");
        pause->languageButton = Child<engine::Button>(pause, "language");
        pause->homeButton = Child<engine::Button>(pause, "home");
        pause->replayButton = Child<engine::Button>(pause, "replay");
        pause->versionText = Child<engine::Text>(pause, "version");
        pause->clickButtonSfxName = "Click";
        timeUp = AddPopup<UIPageTimeUp>();
        timeUp->rejectButton = Child<engine::Button>(timeUp, "reject");
        timeUp->acceptButton = Child<engine::Button>(timeUp, "accept");
        setting = AddPopup<UIPageSetting>();
        setting->closeButton = Child<engine::Button>(setting, "close");
        setting->sfxToggle = Child<engine::Toggle>(setting, "sfx");
        setting->musicToggle = Child<engine::Toggle>(setting, "music");
        setting->languageButton = Child<engine::Button>(setting, "language");
        setting->versionText = Child<engine::Text>(setting, "version");
        rate = AddPopup<UIPageRate>();
        rate->acceptButton = Child<engine::Button>(rate, "accept");
        rate->cancelButton = Child<engine::Button>(rate, "cancel");
        rate->panel =
            engine::RectTransform::Of(*engine::GameObject::Create("panel", rate->transform()));
        // The panel starts at half size, so a test can tell the scaled-in panel from one that is
        // back at its start.
        rate->startScale = {0.5f, 0.5f, 1};
        // Half a second is two frames, so the three frames of Settle outlast the scaling as well.
        rate->showPanelScaleDuration = 0.5f;
        rate->googlePlayBundleID = "com.example.knots";
        // The lose page is added as a plain page as well, so its fade fields are left as AddPage
        // made them.
        lose = AddPage<UIPageLose>();
        lose->losingReason = Child<engine::Text>(lose, "reason");
        lose->skipButton = Child<engine::Button>(lose, "skip");
        ads = engine::GameObject::Create("Ads")->AddComponent<ManagerAds>();
        // With answers given by hand, a request to the mediation service stays open until the test
        // calls core.Answer, which allows checks between the click and the reward.
        core.SetPolicy(engine::AnswerPolicy::ByHand);
        // The listener keeps its own copy of the message name, because it runs long after this
        // lambda's parameter is gone.
        auto hear = [this](const MessageName<void>& m) {
            Messenger::AddListener(m, [this, m] { heard.push_back(std::string(m.name)); });
        };
        // These messages carry no data, so one helper can subscribe to them all; the two that
        // carry a value are subscribed separately below.
        for (const auto* m :
             {&Message::ShowHint, &Message::ShowAnswer, &Message::Skip, &Message::TimeUp,
              &Message::LevelLose, &Message::Replay, &Message::StopCurrentVoiceSound})
            hear(*m);
        // The currency's name is part of the entry, so a hint and a booster paid by advert read as
        // "WatchAds Hint" and "WatchAds BoosterTimer".
        Messenger::AddListener(Message::WatchAdsToUseCurrencyPower, [this](CurrencyType type) {
            heard.push_back("WatchAds " + std::string(*engine::EnumToName(type)));
        });
        // The reason is written into the same list as LevelLose, which is how a test sees that it
        // was sent first.
        Messenger::AddListener(Message::SetLosingReason,
                               [this](std::string reason) { heard.push_back("Reason " + reason); });
    }

    // Adds a page together with the canvas group it fades and equal fade-in and fade-out times. T
    // must have those three fields.
    template <class T>
    T* AddPopup() {
        T* page = AddPage<T>();
        page->canvasGroup = page->gameObject()->template AddComponent<engine::CanvasGroup>();
        page->fadeInDuration = page->fadeOutDuration = 0.5f;
        return page;
    }

    // The pages ready and a level of `seconds` on screen, its clock running.
    void StartLevel(float seconds = 60) {
        // The pages start and get two frames before the SDK's start is answered, since the answer
        // needs a request to be waiting. The clock is set and started before the display is shown.
        // Both journals are cleared last, so a test sees only calls made after this point; `heard`
        // is not cleared.
        StartPages();
        Step(2);
        core.Answer("InitializeSdk", engine::SimAnswer::Ok());
        hud->SetPlayingTime(seconds);
        hud->StartPlaying();
        hud->Show().Forget();
        Step(4);
        core.ClearJournal();
        sounds->calls.clear();
    }

    // The next rewarded advert is ready and, once asked for, pays.
    void AdvertReady() {
        // This makes an advert available but does not show or pay it: the page's button has to be
        // clicked next, and then WatchToTheEnd called.
        engine::SimAdMediation::Current().SetReady(engine::FullscreenFormat::Rewarded,
                                                   ads->rewardedAdsAdUnitId, true);
    }
    // Call this after a click that asked for an advert; with no request waiting the assertion
    // fails. A failed assertion here leaves this helper, not the test that called it.
    void WatchToTheEnd() {
        // One answer carries the whole course of the advert: displayed, rewarded, then hidden.
        ASSERT_TRUE(core.Answer("ShowRewarded", engine::SimAnswer::Ok("displayed reward hidden")));
        Step(8);
    }
    // Raises the button's event directly, so handlers run within this call and a test can check
    // their effect before the next frame.
    void Click(const engine::Ref<engine::Button>& button) { button->onClick.Invoke(); }
    // Each popup's fades are 0.5 s: three frames see one through.
    void Settle() { Step(3); }

    // The last call on the bottom banner since the journal was cleared, or "" for none.
    std::string LastBannerCall() const {
        // Each match overwrites the one before, so the latest call wins. The comparison looks at
        // the start of the entry, which lets arguments after the call's name pass.
        std::string last;
        for (const std::string& c : core.Calls())
            for (const char* call : {"ShowBanner", "HideBanner"})
                if (c.rfind(call, 0) == 0) last = call;
        return last;
    }
    // Names of the analytics events logged so far, used to check that a paid reward was reported.
    std::vector<std::string> Events() const { return engine::Analytics::Current().Names(); }
    bool Has(const std::vector<std::string>& list, const std::string& item) const {
        return std::find(list.begin(), list.end(), item) != list.end();
    }

    // These three members are initialised before the constructor's body runs, which already uses
    // them to set the policy and register the services.
    engine::SimulationCore& core = engine::SimulationCore::Current();
    std::shared_ptr<JournalAudio> sounds = std::make_shared<JournalAudio>();
    std::shared_ptr<Languages> languages = std::make_shared<Languages>();
    UIPageGameplay* hud;
    UIPageHint* hint;
    UIPageAnswer* answer;
    UIPageSelectHintOrAnswer* choice;
    UIPageSkip* skip;
    UIPagePause* pause;
    UIPageTimeUp* timeUp;
    UIPageSetting* setting;
    UIPageRate* rate;
    UIPageLose* lose;
    ManagerAds* ads;
    // Messages in the order they were broadcast. Tests compare the whole list, so an extra message
    // fails as surely as a missing one.
    std::vector<std::string> heard;
};

// Each popup after its show, after its way out, and after the level road's hide at a win (the
// road hides every in-level popup, and the time-up page, with the time scale back at 1).
TEST_F(PopupsTest, TimeScaleAndBannersFollowEachPopup) {
    // The page comes from a function rather than a pointer so that a case can prepare the game
    // first, as the time-up case does. An empty banner string means that no banner call is
    // expected at all.
    struct Case {
        const char* name;
        std::function<UIPage*()> page;
        std::function<void()> wayOut;
        const char* bannerAfterShow;
        const char* bannerAfterWayOut;
        const char* bannerAfterRoadHide;
    };
    // The expected banner calls differ on purpose: the answer page leaves the banner alone, the
    // pause page brings it back on close but not on the road's hide, and the time-up page hides it
    // without bringing it back either way.
    const Case cases[] = {
        {"hint", [&] { return hint; }, [&] { Click(hint->closeButton); }, "HideBanner",
         "ShowBanner", "ShowBanner"},
        {"answer", [&] { return answer; }, [&] { Click(answer->closeButton); }, "", "", ""},
        {"hint or answer", [&] { return choice; }, [&] { Click(choice->closeButton); },
         "HideBanner", "ShowBanner", "ShowBanner"},
        {"skip", [&] { return skip; }, [&] { Click(skip->closeButton); }, "HideBanner",
         "ShowBanner", "ShowBanner"},
        {"pause", [&] { return pause; }, [&] { Click(pause->closeButton); }, "HideBanner",
         "ShowBanner", ""},
        {"time-up, revived",
         [&] {
             engine::Time::SetTimeScale(0);  // as the clock does before it shows the page
             return timeUp;
         },
         [&] {
             AdvertReady();
             Click(timeUp->acceptButton);
             WatchToTheEnd();
         },
         "HideBanner", "", ""},
    };
    StartLevel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each popup is shown twice, first left by its own button and then hidden by the road, so
        // the second show also proves that the first exit left it reusable.
        for (bool byRoad : {false, true}) {
            UIPage* page = c.page();
            page->Show().Forget();
            Settle();
            EXPECT_FLOAT_EQ(0, engine::Time::timeScale());
            EXPECT_EQ(c.bannerAfterShow, LastBannerCall());
            // Cleared between show and exit, or the HideBanner of the show would pass for a call
            // made by the exit.
            core.ClearJournal();
            if (byRoad) {
                page->Hide().Forget();
                Settle();
                engine::Time::SetTimeScale(1);  // the road's own step after the time-up hide
            } else {
                c.wayOut();
                Settle();
            }
            EXPECT_FALSE(page->isShown);
            // Holds for both exits: a popup that left the scale at 0 would freeze the game and
            // spoil the next case.
            EXPECT_FLOAT_EQ(1, engine::Time::timeScale());
            EXPECT_EQ(byRoad ? c.bannerAfterRoadHide : c.bannerAfterWayOut, LastBannerCall())
                << (byRoad ? "the road's hide" : "the way out");
            core.ClearJournal();
        }
    }
}

TEST_F(PopupsTest, BoosterOwnedAddsTwentySecondsAndTheCountersShowItSpent) {
    // Granted before the level starts, so the counter's first text already has to read the stored
    // amount.
    currencies->AddAmount(CurrencyType::BoosterTimer, 1);
    StartLevel(60);
    EXPECT_EQ("1", hud->boosterCounterText->text);
    EXPECT_TRUE(hud->boosterCounterGo->activeSelf());
    Click(hud->boosterTimerButton);
    // 60 seconds plus the booster's 20 gives 80.
    EXPECT_FLOAT_EQ(80, hud->playingTime);
    EXPECT_EQ(0, currencies->GetAmount(CurrencyType::BoosterTimer));
    EXPECT_EQ("0", hud->boosterCounterText->text);
    // With the last booster spent, the button turns to its advert look: advert icon on, booster
    // icon and counter off, and the unavailable sprite and material in use.
    EXPECT_TRUE(hud->boosterAdsIcon->activeSelf());
    EXPECT_FALSE(hud->boosterIcon->activeSelf());
    EXPECT_EQ(hud->unavailableTimerButtonIcon, hud->boosterTimerButtonIcon->sprite);
    EXPECT_EQ(hud->unavailableTimerMaterial, hud->boosterText->fontMaterial);
    EXPECT_FALSE(hud->boosterCounterGo->activeSelf());
    // The click comes last among the sound calls, so spending a booster adds no sound after it.
    EXPECT_EQ("Play Click", sounds->calls.back());
}

TEST_F(PopupsTest, BoosterWithoutOneIsPaidByAnAdvertOrNotAtAll) {
    StartLevel(60);
    Click(hud->boosterTimerButton);  // no advert ready
    Step(4);
    // Without an advert the click must change nothing: the time stays at 60 and no message goes
    // out.
    EXPECT_FLOAT_EQ(60, hud->playingTime);
    EXPECT_TRUE(heard.empty());

    AdvertReady();
    Click(hud->boosterTimerButton);
    WatchToTheEnd();
    EXPECT_FLOAT_EQ(80, hud->playingTime);
    // The advert's booster goes straight into the level's time and is not added to the owned
    // amount, so the count is 0 both before and after.
    EXPECT_EQ(0, currencies->GetAmount(CurrencyType::BoosterTimer));
    EXPECT_EQ((std::vector<std::string>{"WatchAds BoosterTimer"}), heard);
    EXPECT_TRUE(Has(Events(), UIPageGameplay::LogShowRewardBoosterTimer));
}

TEST_F(PopupsTest, CountersFollowCurrencyChangesWhileShown) {
    StartLevel();
    // The display is already shown here, so the new text must come from the currency's change and
    // not from a show.
    currencies->AddAmount(CurrencyType::Hint, 3);
    EXPECT_EQ("3", hud->hintCounterText->text);
    currencies->AddAmount(CurrencyType::BoosterTimer, 2);
    EXPECT_EQ("2", hud->boosterCounterText->text);
    // Going from 0 to 2 also reverses the advert look: the available material and the booster icon
    // come back.
    EXPECT_EQ(hud->availableTimerMaterial, hud->boosterText->fontMaterial);
    EXPECT_TRUE(hud->boosterIcon->activeSelf());
}

TEST_F(PopupsTest, HintButtonOpensTheChoiceAndAnOwnedHintIsSpent) {
    currencies->AddAmount(CurrencyType::Hint, 2);
    StartLevel();
    Click(hud->hintButton);
    Settle();
    // An assertion rather than an expectation, because the clicks that follow make no sense with
    // the choice page down.
    ASSERT_TRUE(choice->isShown);
    EXPECT_EQ("2", choice->availableHintText->text);
    // With a hint owned, the page offers the hint mark; the advert mark belongs to an empty stock.
    EXPECT_TRUE(choice->iconHint->activeSelf());
    EXPECT_FALSE(choice->iconAds->activeSelf());
    Click(choice->hintButton);
    Settle();
    EXPECT_FALSE(choice->isShown);
    // Two hints less the one spent leaves 1, and the display beneath must show the same number at
    // the end.
    EXPECT_EQ(1, currencies->GetAmount(CurrencyType::Hint));
    EXPECT_EQ((std::vector<std::string>{"ShowHint"}), heard);
    EXPECT_EQ("1", hud->hintCounterText->text);
}

TEST_F(PopupsTest, HintWithoutOneIsPaidByAnAdvertInOrder) {
    StartLevel();
    choice->Show().Forget();
    Settle();
    // No hint is owned, so the page must offer the advert.
    EXPECT_TRUE(choice->iconAds->activeSelf());
    AdvertReady();
    Click(choice->hintButton);
    Settle();
    EXPECT_FALSE(choice->isShown) << "down before the advert";
    // Checks from inside the message that the reward event was logged before ShowHint went out.
    // The list compared below makes sure that this listener was reached.
    Messenger::AddListener(Message::ShowHint, [this] {
        EXPECT_TRUE(Has(Events(), UIPageSelectHintOrAnswer::LOG_SHOW_REWARD_HINT));
    });
    WatchToTheEnd();
    // The hint is shown first and the currency message follows; the stock stays at 0 because the
    // advert paid for this one hint.
    EXPECT_EQ((std::vector<std::string>{"ShowHint", "WatchAds Hint"}), heard);
    EXPECT_EQ(0, currencies->GetAmount(CurrencyType::Hint));
}

TEST_F(PopupsTest, TheAnswerSpendsNoHintAndFollowsTheHide) {
    currencies->AddAmount(CurrencyType::Hint, 1);
    StartLevel();
    choice->Show().Forget();
    Settle();
    // An answer has to be paid by an advert even though a hint is owned, so this click must not
    // fall back on the hint.
    Click(choice->ansButton);  // no advert: the page stays
    Settle();
    EXPECT_TRUE(choice->isShown);
    AdvertReady();
    Click(choice->ansButton);
    // The expectation runs during the broadcast, when the choice page must already be hidden, so
    // that the answer does not open over it.
    Messenger::AddListener(Message::ShowAnswer, [this] { EXPECT_FALSE(choice->isShown); });
    WatchToTheEnd();
    Settle();
    // Unlike a hint paid by advert, an answer sends no WatchAds message.
    EXPECT_EQ((std::vector<std::string>{"ShowAnswer"}), heard);
    EXPECT_EQ(1, currencies->GetAmount(CurrencyType::Hint));
    EXPECT_TRUE(Has(Events(), UIPageSelectHintOrAnswer::LOG_SHOW_REWARD_ANSWER));
}

TEST_F(PopupsTest, AHintGrantedWhileTheChoiceIsUpSwapsItsMarks) {
    StartLevel();
    choice->Show().Forget();
    Settle();
    EXPECT_TRUE(choice->iconAds->activeSelf());
    // There is no frame between the grant and the checks, so the page must update within the
    // currency's change itself.
    currencies->AddAmount(CurrencyType::Hint, 1);
    EXPECT_TRUE(choice->iconHint->activeSelf());
    EXPECT_FALSE(choice->iconAds->activeSelf());
    EXPECT_EQ("1", choice->availableHintText->text);
}

TEST_F(PopupsTest, HintPageShowsTheCountAndItsTextAndLogsAMissingText) {
    currencies->AddAmount(CurrencyType::Hint, 1);
    StartLevel();
    hint->SetHint("Look up.\nThe star.");
    hint->Show().Forget();
    Settle();
    EXPECT_EQ("Look up.\nThe star.", hint->content->text);
    EXPECT_EQ("1", hint->availableHint->text);
    // Two ways of lacking a text are tried: an object that was destroyed and a reference set to
    // null. Both must end in a logged error and not a crash.
    engine::Object::Destroy(hint->content.get());
    answer->content = nullptr;
    Step();
    hint->SetHint("x");
    answer->SetAnswer("y");
    // The first search names the hint page and its object and finds 1; the second uses the shared
    // ending of the message and finds both pages' errors, so 2.
    EXPECT_EQ(1, log.Count(engine::LogLevel::Error,
                           "UIPageHint on " + hint->gameObject()->name + " has no content"));
    EXPECT_EQ(2, log.Count(engine::LogLevel::Error, "has no content"));
}

TEST_F(PopupsTest, SkipClosedDuringPlayRunsTheClockOnFromWhereItStood) {
    StartLevel(60);
    Click(hud->skipButton);
    Settle();
    // Taken after the skip page has settled, when the clock must already be standing still.
    const float stood = hud->elapsedTime;
    // Four frames, a second of frame time, must add nothing to the level's clock.
    Step(4);
    EXPECT_FLOAT_EQ(stood, hud->elapsedTime);
    Click(skip->closeButton);
    Settle();
    Step(2);
    EXPECT_FALSE(skip->isShown);
    EXPECT_FLOAT_EQ(1, engine::Time::timeScale());
    EXPECT_TRUE(hud->isPlaying);
    // Strictly greater than the stored value: the clock goes on from there and is not restarted.
    EXPECT_GT(hud->elapsedTime, stood);
}

TEST_F(PopupsTest, SkipFromTheLosePage) {
    StartLevel(60);
    // Broadcast by hand to put the level into its lost state. The fixture hears it too, so the
    // list is cleared before the real checks.
    Messenger::Broadcast(Message::LevelLose);
    heard.clear();
    lose->Show().Forget();
    Settle();
    Click(lose->skipButton);
    Settle();
    ASSERT_TRUE(skip->isShown);
    EXPECT_TRUE(lose->isShown) << "beneath the skip page";

    // Closed: the lost level's clock stays stopped however long the lose page waits.
    Click(skip->closeButton);
    // Four frames make a second, so these 480 frames are 120 seconds, twice the 60-second level: a
    // clock that had started again would have sent TimeUp by now.
    Step(60 * 4 * 2);
    EXPECT_TRUE(lose->isShown);
    EXPECT_TRUE(heard.empty()) << "no TimeUp";

    // Paid: both pages go before "Skip".
    Click(lose->skipButton);
    Settle();
    AdvertReady();
    Click(skip->watchButton);
    // Checked during the broadcast, because both pages would be hidden by the end of the test
    // whichever order was used.
    Messenger::AddListener(Message::Skip, [this] {
        EXPECT_FALSE(skip->isShown);
        EXPECT_FALSE(lose->isShown);
        EXPECT_TRUE(Has(Events(), UIPageSkip::LOG_SHOW_REWARD_SKIP));
    });
    WatchToTheEnd();
    Settle();
    // Neither closing the skip page earlier nor waiting on the lose page may have added a message.
    EXPECT_EQ((std::vector<std::string>{"Skip"}), heard);
}

TEST_F(PopupsTest, TwoRevivesAddTwoMinutesAndWithoutAnAdvertThePageWaits) {
    // A one-second level runs out within four frames of a quarter second, which brings up the
    // time-up page through the clock itself.
    StartLevel(1);
    Step(4);
    ASSERT_TRUE(timeUp->isShown);
    Settle();
    Click(timeUp->acceptButton);  // nothing ready
    // With nothing to watch, the page must stay up and game time must stay at 0, or play would go
    // on behind it.
    Step(4);
    EXPECT_TRUE(timeUp->isShown);
    EXPECT_FLOAT_EQ(0, engine::Time::timeScale());
    for (int revive = 0; revive < 2; ++revive) {
        AdvertReady();
        Click(timeUp->acceptButton);
        WatchToTheEnd();
        Settle();
        EXPECT_FALSE(timeUp->isShown);
        // Skips the added minute: 0.1 s before the limit, the next quarter-second frame crosses
        // it.
        hud->elapsedTime = hud->playingTime - 0.1f;  // on to the next time-up
        Step(2);
        ASSERT_TRUE(timeUp->isShown) << revive;
        Settle();
    }
    // The level's 1 second plus two revives of 60 gives 121.
    EXPECT_FLOAT_EQ(121, hud->playingTime);
    // The alarm must be the latest sound call, as the page has just come up for the third time.
    EXPECT_EQ("Play Alarm Clock", sounds->calls[sounds->calls.size() - 1]);
}

TEST_F(PopupsTest, GivingUpSendsTheReasonFirstAndRunsTimeBeforeTheHide) {
    // The fixture put its own localization into the locator beside the base fixture's one, so the
    // text goes into both and reads the same from either.
    localization->texts["TimeUp"] = "Out of time";
    languages->texts["TimeUp"] = "Out of time";
    StartLevel(0.5f);
    Step(2);
    ASSERT_TRUE(timeUp->isShown);
    Settle();
    heard.clear();
    Click(timeUp->rejectButton);
    // Checked right after the click with no frame between, so both messages must go out within the
    // handler. The reason comes first so that it is known when the level is declared lost.
    EXPECT_EQ((std::vector<std::string>{"Reason Out of time", "LevelLose"}), heard);
    EXPECT_FLOAT_EQ(1, engine::Time::timeScale());
    EXPECT_TRUE(timeUp->gameObject()->activeSelf()) << "the hide has only started";
    Settle();
    EXPECT_TRUE(lose->isShown);
    // The reason is searched for within the text, which leaves room for other words around it.
    EXPECT_NE(std::string::npos, lose->losingReason->text.find("Out of time"));
}

TEST_F(PopupsTest, PauseSwitchesFollowTheSoundServiceAndTheirHandlers) {
    StartLevel();
    // Muted before the page is shown, so the page has to take its switch's state from the service.
    sounds->sfxMuted = true;
    pause->Show().Forget();
    Settle();
    EXPECT_FALSE(pause->sfxToggle->isOn());
    EXPECT_TRUE(pause->musicToggle->isOn());
    // The switch turned off at show ran its handler once: the state in force, no click.
    EXPECT_EQ((std::vector<std::string>{"Mute Sfx"}), sounds->calls);
    sounds->calls.clear();
    // Turning effects on plays the click, turning them off does not, and turning music off does.
    // The exact lists keep those three cases apart, along with the click coming before the change.
    pause->sfxToggle->SetIsOn(true);
    EXPECT_EQ((std::vector<std::string>{"Play Click", "Unmute Sfx"}), sounds->calls);
    sounds->calls.clear();
    pause->sfxToggle->SetIsOn(false);
    EXPECT_EQ((std::vector<std::string>{"Mute Sfx"}), sounds->calls);
    sounds->calls.clear();
    pause->musicToggle->SetIsOn(false);
    EXPECT_EQ((std::vector<std::string>{"Play Click", "Mute Music"}), sounds->calls);
    EXPECT_EQ("Version " + engine::Application::version(), pause->versionText->text);
}

TEST_F(PopupsTest, PauseLanguageButtonStepsRoundTheListAndIgnoresOthers) {
    StartLevel();
    // Arabic is the end of the list, so the first click must wrap round to Vietnamese and the
    // second move on to English.
    languages->current = engine::SystemLanguage::Arabic;
    Click(pause->languageButton);
    EXPECT_EQ(engine::SystemLanguage::Vietnamese, languages->current);
    Click(pause->languageButton);
    EXPECT_EQ(engine::SystemLanguage::English, languages->current);
    // German is not in the list: the click still sounds, but the language must stay as it is.
    languages->current = engine::SystemLanguage::German;
    sounds->calls.clear();
    Click(pause->languageButton);
    EXPECT_EQ(engine::SystemLanguage::German, languages->current);
    EXPECT_EQ((std::vector<std::string>{"Play Click"}), sounds->calls);
}

// The back button pauses the sound effects; only close resumes them, every other way out stops
// what the pause held.
TEST_F(PopupsTest, PausedSoundsResumeOnCloseAndStopOnEveryOtherWayOut) {
    StartLevel();
    Click(hud->backButton);
    Settle();
    ASSERT_TRUE(pause->isShown);
    // The pause entry is expected next to last, with one more sound call after it.
    EXPECT_EQ("Pause", sounds->calls[sounds->calls.size() - 2]);
    sounds->calls.clear();
    Click(pause->closeButton);
    Settle();
    // Closing plays its click and then resumes the held effects, with no StopPaused from the hide
    // that follows.
    EXPECT_EQ((std::vector<std::string>{"Play Click", "Resume"}), sounds->calls);

    Click(hud->backButton);
    Settle();
    sounds->calls.clear();
    heard.clear();
    Click(pause->replayButton);
    // The message waits for the fade, so it must not be in the list straight after the click.
    EXPECT_TRUE(heard.empty()) << "only after the fade-out";
    Settle();
    EXPECT_EQ((std::vector<std::string>{"Play Click", "StopPaused"}), sounds->calls);
    // The voice is stopped before the replay is asked for, and both come once the page is down.
    EXPECT_EQ((std::vector<std::string>{"StopCurrentVoiceSound", "Replay"}), heard);

    // Shown directly this time, without the back button's pause; the hide must still send
    // StopPaused, with no click since no button was used.
    pause->Show().Forget();
    Settle();
    sounds->calls.clear();
    pause->Hide().Forget();  // the level road's, at a level's end
    Settle();
    EXPECT_EQ((std::vector<std::string>{"StopPaused"}), sounds->calls);
    EXPECT_FLOAT_EQ(1, engine::Time::timeScale());
}

// The settings page shares the pause page's controls, with its own click and no pause.
TEST_F(PopupsTest, SettingsSwitchTheSoundWithTheClickAndLeaveGameTimeRunning) {
    StartLevel();
    sounds->sfxMuted = true;
    setting->Show().Forget();
    // After one frame the page is up and game time must still run, where a pausing popup would
    // have set the scale to 0.
    Step();
    EXPECT_FLOAT_EQ(1, engine::Time::timeScale());
    Settle();
    EXPECT_FALSE(setting->sfxToggle->isOn());
    EXPECT_TRUE(setting->musicToggle->isOn());
    sounds->calls.clear();
    setting->sfxToggle->SetIsOn(true);
    // The sound is "ClickButton", which this fixture never sets, and not the "Click" given to the
    // pause page.
    EXPECT_EQ((std::vector<std::string>{"Play ClickButton", "Unmute Sfx"}), sounds->calls);
    EXPECT_FALSE(sounds->sfxMuted);
    EXPECT_EQ("Version " + engine::Application::version(), setting->versionText->text);

    languages->current = engine::SystemLanguage::Arabic;  // the last of the list
    Click(setting->languageButton);
    EXPECT_EQ(engine::SystemLanguage::Vietnamese, languages->current);

    // Close: the fade first, in game time, and only then the bottom banner again.
    core.ClearJournal();
    Click(setting->closeButton);
    // One frame is 0.25 s of the 0.5 s fade: the object is still active, its alpha is already
    // below 1, and the banner must still wait.
    Step();
    EXPECT_TRUE(setting->gameObject()->activeSelf());
    EXPECT_EQ("", LastBannerCall()) << "still fading out";
    EXPECT_LT(setting->canvasGroup->alpha, 1.0f);
    Settle();
    EXPECT_FALSE(setting->gameObject()->activeSelf());
    EXPECT_EQ("ShowBanner", LastBannerCall());
    EXPECT_FLOAT_EQ(1, engine::Time::timeScale());
}

TEST_F(PopupsTest, TheRatePromptWaitsASecondThenScalesInAndAcceptanceIsKept) {
    // No level is started, as the prompt needs only the pages.
    StartPages();
    rate->Show().Forget();
    Step(3);  // 0.75 s
    EXPECT_FALSE(rate->gameObject()->activeSelf()) << "invisible for the first second";
    EXPECT_TRUE(rate->isWaiting());
    // Five frames in all make 1.25 s, past the second of waiting, so the object must now be
    // active.
    Step(2);
    EXPECT_TRUE(rate->gameObject()->activeSelf());
    Settle();
    // The scaling ends at full size exactly, starting from the half size set in the fixture.
    EXPECT_EQ(engine::Vector3::one(), rate->panel->localScale());
    int rated = 0;
    Messenger::AddListener(Message::Rate, [&] { ++rated; });
    Click(rate->acceptButton);
    Settle();
    EXPECT_EQ(1, rated);
    // The saved key is what keeps the acceptance beyond this session, and the store page opened
    // must carry the bundle id set on the page.
    EXPECT_TRUE(saver->Has(PlayerPrefsKey::Rate));
    EXPECT_EQ("market://details?id=com.example.knots", engine::Application::openedUrls().back());
    EXPECT_FALSE(rate->isShown);
    EXPECT_EQ(rate->startScale, rate->panel->localScale()) << "ready to scale in again";
}

TEST_F(PopupsTest, ARefusalIsSavedAndAPromptStillWaitingIsDropped) {
    StartPages();
    rate->Show().Forget();
    // Three frames and two more make 1.25 s, enough to get past the hidden second so that the
    // cancel button is in play.
    Settle();
    Step(2);
    Click(rate->cancelButton);
    Settle();
    // The refusal has just been saved, so the interval before asking again cannot have passed.
    EXPECT_FALSE(rate->IsEnoughIntervalDays());
    EXPECT_EQ(DateTimeExtension::ToStringInvariantCulture(engine::Clock::Now()),
              saver->Load<std::string>(PlayerPrefsKey::LastRejectRateTime, ""));

    // Asked for again, then dropped within its second (the win page went): it never appears.
    rate->Show().Forget();
    // Two frames are half a second, still inside the wait, so the prompt is dropped before it
    // appears.
    Step(2);
    rate->DropIfWaiting();
    // Eight more frames, two seconds, go well past the moment when the prompt would have appeared
    // had the wait not been cancelled.
    Step(8);
    EXPECT_FALSE(rate->isShown);
    EXPECT_FALSE(rate->gameObject()->activeSelf());
}

}  // namespace
