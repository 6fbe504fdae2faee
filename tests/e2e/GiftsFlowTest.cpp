// The login gift, the ad-watch gift and the chests in the whole game, played with the scripted
// finger on the interface as the mouse would, on the injectable clock.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/data/PreferenceStore.h"
#include "game/ads/ManagerAds.h"
#include "game/core/CurrencyRepository.h"
#include "game/core/PlayerPrefsKey.h"
#include "game/pages/UIPageDailyGift.h"
#include "game/pages/UIPageGift.h"
#include "game/pages/UIPageHome.h"
#include "game/pages/UIPageLevelChest.h"
#include "tests/e2e/GameFixture.h"

namespace {

class GiftsFlowTest : public GameTest {
protected:
    void SetUp() override {
        // One file a test: ctest runs them side by side.
        file = std::filesystem::path(testing::TempDir()) /
               (std::string("gifts-flow-") +
                testing::UnitTest::GetInstance()->current_test_info()->name() + ".db");
        std::filesystem::remove(file);
        engine::PreferenceStore::SetCurrent(engine::PreferenceStore::Open(file));
        store = &engine::PreferenceStore::Current();
        engine::Clock::SetFixed(engine::DateTime(2026, 3, 1, 10, 0, 0));
    }
    void TearDown() override {
        GameTest::TearDown();
        std::filesystem::remove(file);
    }
    // One letter a cell: T taken, C claimable, M tomorrow, . later.
    static std::string Cells(const UIPageDailyGift& page) {
        std::string s;
        for (const auto& c : page.dailyGiftCells)
            s += c->receivedIcon->activeSelf()  ? 'T'
                 : c->outline->activeSelf()     ? 'C'
                 : c->tomorrowTag->activeSelf() ? 'M'
                                                : '.';
        return s;
    }
    // What a second reader of the file finds: what was committed, all a kill would leave.
    std::string Committed(const char* key) {
        auto reader = engine::PreferenceStore::Open(file);
        return reader->GetString(key, "");
    }
    void Press(GameRun& game, const std::string& name) {
        game.TapUi(name);
        game.StepFor(0.8f);
    }

    std::filesystem::path file;
};

TEST_F(GiftsFlowTest, TheDailyGiftGreetsAFirstStartAndTheNextDayOffersDayTwo) {
    {
        GameRun game(store);
        ASSERT_TRUE(game.StepUntil([&] { return game.Shown<UIPageDailyGift>(); }));
        auto* gift = game.Page<UIPageDailyGift>();
        game.StepFor(0.5f);
        EXPECT_EQ("C......", Cells(*gift));
        EXPECT_EQ("Day 1", gift->dailyGiftCells[0]->headerText->text);
        const int hints = game.manager()->currencyRepository->GetAmount(CurrencyType::Hint);
        const int day1 = gift->dailyGiftCells[0]->GetGifts()[0].amount;
        Press(game, "ClaimButton");
        EXPECT_FALSE(game.Shown<UIPageDailyGift>());
        EXPECT_EQ(hints + day1, game.manager()->currencyRepository->GetAmount(CurrencyType::Hint));
        // A kill now keeps the day and the hints it paid.
        auto reader = engine::PreferenceStore::Open(file);
        EXPECT_EQ(1, reader->GetInt(PlayerPrefsKey::NumberOfReceivedDailyGiftDays));
        EXPECT_NE(
            std::string::npos,
            reader->GetString(PlayerPrefsKey::CurrencyRepo).find(std::to_string(hints + day1)))
            << reader->GetString(PlayerPrefsKey::CurrencyRepo);
    }
    engine::Clock::Advance(engine::TimeSpan::FromHours(24));
    GameRun game(store);
    ASSERT_TRUE(game.StepUntil([&] { return game.Shown<UIPageDailyGift>(); }));
    game.StepFor(0.5f);
    EXPECT_EQ("TC.....", Cells(*game.Page<UIPageDailyGift>()));
}

TEST_F(GiftsFlowTest, FiveClosedAdvertsLightTheGiftBadgeAndTheGiftIsCollected) {
    GameRun game(store);
    ASSERT_TRUE(game.StepUntil([&] { return game.Shown<UIPageDailyGift>(); }));
    game.Page<UIPageDailyGift>()->Hide().Forget();
    game.StepFor(1);
    auto* home = game.Page<UIPageHome>();
    for (int i = 0; i < 5; ++i) ManagerAds::ins()->OnShownRewarded.Invoke();
    EXPECT_TRUE(home->giftNotifications->activeSelf());
    const int hints = game.manager()->currencyRepository->GetAmount(CurrencyType::Hint);
    Press(game, "Gift");
    ASSERT_TRUE(game.Shown<UIPageGift>());
    Press(game, "ReceiveButton");
    EXPECT_EQ(hints + 1, game.manager()->currencyRepository->GetAmount(CurrencyType::Hint));
    EXPECT_FALSE(home->giftNotifications->activeSelf());
    EXPECT_TRUE(game.Page<UIPageGift>()->progression[0]->activeSelf());
}

}  // namespace
