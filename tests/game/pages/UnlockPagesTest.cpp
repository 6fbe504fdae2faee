/*
 * Checks how rewarded adverts watched on two pages add up to unlocking the levels. One page counts
 * down the adverts left and lights a mark for each one watched, the other shows the number watched
 * out of three, and both work from one saved count. The tests show a page and call its reward
 * handler with true in place of a finished advert. Saved counts that are complete, too large or
 * negative are tried as well.
 */
#include <string>
#include <vector>

#include "PagesFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/Message.h"
#include "game/core/PlayerPrefsKey.h"
#include "game/pages/UIPageUnlockLevel.h"
#include "game/pages/UIPageUnlockSingleLevel.h"

namespace {

class UnlockPagesTest : public PagesTest {
protected:
    UnlockPagesTest() {
        // Three levels, of which the last is the one the tests ask about, as it stays locked until
        // the unlock.
        levels->Init(
            {"Level_001,60,false,false", "Level_002,60,false,false", "Level_003,60,false,false"});
        all = AddPage<UIPageUnlockLevel>();
        all->canvasGroup = all->gameObject()->AddComponent<engine::CanvasGroup>();
        all->watchVideoButton = Child<engine::Button>(all, "watch");
        all->closeButton = Child<engine::Button>(all, "close");
        all->contentText = TextOn(all);
        all->contentLocalizationKey = "UnlockAll";
        // One mark for each of the three adverts, lit as the count rises.
        for (int i = 0; i < 3; ++i)
            all->progressions.push_back(engine::GameObject::Create("mark", all->transform()));
        one = AddPage<UIPageUnlockSingleLevel>();
        one->canvasGroup = one->gameObject()->AddComponent<engine::CanvasGroup>();
        one->contentText = TextOn(one);
        for (auto* button : {&one->closeButton, &one->playNowButton, &one->unlockAllButton})
            *button = Child<engine::Button>(one, "button");
        // The placeholder takes the number of adverts still to watch.
        localization->texts = {{"UnlockAll", "{0} to go"}};
        Messenger::AddListener(Message::UnlockedAllLevelsByAds, [this] { ++unlockedAll; });
    }
    // An active mark adds 1 and an inactive one 0.
    int MarksLit() const {
        int lit = 0;
        for (const auto& mark : all->progressions) lit += mark->activeSelf();
        return lit;
    }
    template <class P>
    void ShowAndSettle(P* page) {
        // Eight frames leave room for the show, and for the hide that a completed unlock starts by
        // itself.
        page->Show().Forget();
        Step(8);
    }

    UIPageUnlockLevel* all = nullptr;
    UIPageUnlockSingleLevel* one = nullptr;
    int unlockedAll = 0;
};

// A translation with a broken placeholder is shown as it stands: the start goes on.
TEST_F(UnlockPagesTest, ABrokenTranslationOfTheCountIsShownAsItStands) {
    // Replaced before the pages start, since the text is already set during the start, without any
    // show.
    localization->texts = {{"UnlockAll", "{0 adverts"}};
    StartPages();
    EXPECT_EQ("{0 adverts", all->contentText->text);
    EXPECT_GE(log.Count(engine::LogLevel::Warning), 1);
}

// Watched on either page, one count: the third advert unlocks every level, saves the time and
// hides the page that showed it.
TEST_F(UnlockPagesTest, TheCountIsSharedAndTheThirdAdvertUnlocksEveryLevel) {
    StartPages();
    ShowAndSettle(all);
    EXPECT_EQ("3 to go", all->contentText->text);
    // The true stands for an advert watched to its end.
    all->UnlockAllLevels(true);
    // The text counts down, 3 - 1 = 2, while the marks and the saved count go up to 1.
    EXPECT_EQ("2 to go", all->contentText->text);
    EXPECT_EQ(1, MarksLit());
    EXPECT_EQ(1, saver->Load<int>(PlayerPrefsKey::NumberOfWatchRewardToUnlockAllLevel, 0));
    all->Hide().Forget();
    Step(8);

    ShowAndSettle(one);
    // The advert watched on the other page is already counted here.
    EXPECT_EQ("1/3", one->contentText->text);
    one->UnlockAllLevelsHandler(true);
    EXPECT_EQ("2/3", one->contentText->text);
    // Two adverts are not enough: the level stays locked and the page stays up for the third.
    EXPECT_FALSE(levels->IsUnlockedLevel("Level_003"));
    EXPECT_TRUE(one->isShown);
    one->UnlockAllLevelsHandler(true);
    EXPECT_EQ("3/3", one->contentText->text);
    EXPECT_TRUE(saver->Has(PlayerPrefsKey::UnlockedAllLevelsImpermanentTime));
    EXPECT_TRUE(levels->IsUnlockedLevel("Level_003"));
    // The message must go out once for the unlock, however many pages listen to the count.
    EXPECT_EQ(1, unlockedAll);
    Step(8);
    EXPECT_FALSE(one->isShown);
}

// A game stopped between the two saves left 3 (or a damaged count beyond it) and no time: the
// next page to show completes the unlock rather than asking for a fourth advert.
TEST_F(UnlockPagesTest, ACountOfThreeWithoutTheTimeCompletesTheUnlockWhenShown) {
    for (bool onAll : {true, false}) {
        // Both rounds share one fixture, so the store, the temporary unlocks and the message
        // counter are reset in between.
        store->DeleteAll();
        levels->LockAllTemporaryLevels();
        unlockedAll = 0;
        // The first round tries the exact count on one page, the second a damaged 7 on the other.
        saver->Save<int>(PlayerPrefsKey::NumberOfWatchRewardToUnlockAllLevel, onAll ? 3 : 7);
        // The pages are started once, in the first round; the second reuses them and depends on
        // the show to read the count again.
        if (onAll) StartPages();
        if (onAll)
            ShowAndSettle(all);
        else
            ShowAndSettle(one);
        EXPECT_TRUE(saver->Has(PlayerPrefsKey::UnlockedAllLevelsImpermanentTime)) << onAll;
        EXPECT_TRUE(levels->IsUnlockedLevel("Level_003")) << onAll;
        EXPECT_EQ(1, unlockedAll) << onAll;
        EXPECT_FALSE(all->isShown || one->isShown) << onAll;
        // A saved 7 must read as 3, giving "3/3", and a saved 3 leaves "0 to go".
        EXPECT_EQ(onAll ? "0 to go" : "3/3",
                  onAll ? all->contentText->text : one->contentText->text);
    }
}

TEST_F(UnlockPagesTest, AnOutOfRangeCountReadsWithinZeroToThree) {
    // -4 must read as 0, so the text shows 3 - 0 = 3 and no mark is lit.
    saver->Save<int>(PlayerPrefsKey::NumberOfWatchRewardToUnlockAllLevel, -4);
    StartPages();
    ShowAndSettle(all);
    EXPECT_EQ("3 to go", all->contentText->text);
    EXPECT_EQ(0, MarksLit());
}

}  // namespace
