// The in-level popups played through the interface with the scripted finger, as the mouse would.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "engine/platform/SimAdMediation.h"
#include "engine/platform/SimulationCore.h"
#include "game/ads/ManagerAds.h"
#include "game/core/CurrencyRepository.h"
#include "game/core/Message.h"
#include "game/pages/UIPageGameplay.h"
#include "game/pages/UIPageHint.h"
#include "game/pages/UIPageHome.h"
#include "game/pages/UIPagePause.h"
#include "game/pages/UIPageSelectHintOrAnswer.h"
#include "game/pages/UIText.h"
#include "game/services/AdvancedAudioService.h"
#include "tests/e2e/GameFixture.h"

namespace {

class PopupsFlowTest : public GameTest {
protected:
    // The home page, then the first level with its script waiting for the finger.
    void OpenLevel(GameRun& game) {
        ASSERT_TRUE(game.StepUntil([&] { return game.Shown<UIPageHome>(); }));
        Messenger::Broadcast(Message::PlayLevelById, std::string("Level_001"));
        ASSERT_TRUE(game.StepUntil([&] { return game.TapStepWaits(); }));
    }
    // A tap on an interface object, then time for the popup it opens or closes to fade.
    void Press(GameRun& game, const std::string& name) {
        game.TapUi(name);
        game.StepFor(0.6f);
    }
};

TEST_F(PopupsFlowTest, AnOwnedHintIsSpentThroughTheChoiceAndShownOnTheHintPage) {
    GameRun game(store);
    OpenLevel(game);
    game.manager()->currencyRepository->AddAmount(CurrencyType::Hint, 2);
    Press(game, "HintButton");
    ASSERT_TRUE(game.Shown<UIPageSelectHintOrAnswer>());
    Press(game, "HintChoice");
    ASSERT_TRUE(game.Shown<UIPageHint>());
    EXPECT_FALSE(game.Shown<UIPageSelectHintOrAnswer>());
    auto* hint = game.Page<UIPageHint>();
    EXPECT_EQ("1", hint->availableHint->text);
    EXPECT_EQ("Wishes are made on stars.", hint->content->text) << "the level's first line";
    EXPECT_EQ(0.0f, engine::Time::timeScale());
    Press(game, "Close");
    EXPECT_FALSE(game.Shown<UIPageHint>());
    EXPECT_EQ(1.0f, engine::Time::timeScale());
    EXPECT_TRUE(game.Page<UIPageGameplay>()->isPlaying);
}

TEST_F(PopupsFlowTest, HomeFromThePauseWithTheClockAlmostOutReachesHomeWithoutATimeUp) {
    GameRun game(store);
    OpenLevel(game);
    int timeUps = 0;
    Messenger::AddListener(Message::TimeUp, [&] { ++timeUps; });
    auto* hud = game.Page<UIPageGameplay>();
    Press(game, "BackButton");
    ASSERT_TRUE(game.Shown<UIPagePause>());
    hud->elapsedTime = hud->playingTime - 0.1f;
    Press(game, "HomeButton");
    ASSERT_TRUE(game.StepUntil([&] { return game.Shown<UIPageHome>(); }, 10));
    game.StepFor(2);
    EXPECT_EQ(0, timeUps);
    EXPECT_FALSE(game.Shown<UIPageGameplay>());
    EXPECT_EQ(1.0f, engine::Time::timeScale());
}

// A looping sound of the level, paused by the back button and left by home, must neither hold
// its player nor wake at the next pause's close.
TEST_F(PopupsFlowTest, ALoopingSoundLeftByHomeStaysSilentAndEveryPlayerIsFree) {
    GameRun game(store);
    OpenLevel(game);
    auto* audio = engine::GameObject::FindObjectOfType<AdvancedAudioService>();
    ASSERT_NE(nullptr, audio);
    audio->Play("ClickButton", AudioType::Sfx, true);
    Press(game, "BackButton");
    Press(game, "HomeButton");
    ASSERT_TRUE(game.StepUntil([&] { return game.Shown<UIPageHome>(); }, 10));
    OpenLevel(game);
    Press(game, "BackButton");
    Press(game, "Close");
    game.StepFor(2);
    for (auto& player : audio->sfxPlayers) {
        ASSERT_TRUE(player.alive());
        EXPECT_FALSE(player->IsPlaying()) << player->gameObject()->name;
        EXPECT_FALSE(player->audioSource->isPlaying()) << player->gameObject()->name;
    }
}

// The main scene gives the booster its two pictures and materials, and the pause page the
// project's version.
TEST_F(PopupsFlowTest, TheSceneDressesTheBoosterAndThePauseShowsTheBuildsVersion) {
    GameRun game(store);
    OpenLevel(game);
    auto* hud = game.Page<UIPageGameplay>();
    ASSERT_TRUE(hud->availableTimerMaterial && hud->unavailableTimerMaterial);
    EXPECT_NE(hud->availableTimerMaterial->color, hud->unavailableTimerMaterial->color);
    EXPECT_EQ(hud->unavailableTimerMaterial, hud->boosterText->fontMaterial) << "none owned";
    EXPECT_EQ(hud->unavailableTimerButtonIcon, hud->boosterTimerButtonIcon->sprite);
    EXPECT_NE(hud->availableTimerButtonIcon, hud->unavailableTimerButtonIcon);
    game.manager()->currencyRepository->AddAmount(CurrencyType::BoosterTimer, 1);
    EXPECT_EQ(hud->availableTimerMaterial, hud->boosterText->fontMaterial);
    EXPECT_EQ("Version " KNOTWISE_PROJECT_VERSION, game.Page<UIPagePause>()->versionText->text);
}

// With no rewarded advert ready the booster adds nothing and the game says so in its notice.
TEST_F(PopupsFlowTest, ABoosterWithNoAdvertReadyShowsTheNotReadyNotice) {
    GameRun game(store);
    OpenLevel(game);
    auto& core = engine::SimulationCore::Current();
    core.SetPolicy(engine::AnswerPolicy::ByHand);  // nothing loads again meanwhile
    auto ads = ManagerAds::ins();
    for (const std::string& unit :
         {ads->highFloorRewardUnitAdId, ads->mediumFloorRewardUnitAdId, ads->rewardedAdsAdUnitId})
        engine::SimAdMediation::Current().SetReady(engine::FullscreenFormat::Rewarded, unit, false);
    auto* hud = game.Page<UIPageGameplay>();
    const float limit = hud->playingTime;
    Press(game, "BoosterButton");
    EXPECT_TRUE(game.Shown<UIText>());
    EXPECT_FLOAT_EQ(limit, hud->playingTime);
}

}  // namespace
