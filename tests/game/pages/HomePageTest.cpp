#include <string>
#include <vector>

#include "PagesFixture.h"
#include "game/core/PlayerPrefsKey.h"
#include "game/pages/UIPageHome.h"

namespace {

class HomePageTest : public PagesTest {
protected:
    HomePageTest() {
        std::vector<std::string> lines;
        for (int i = 0; i < 30; ++i) lines.push_back("L" + std::to_string(i) + ",60,false,false");
        levels->Init(lines);
        home = AddPage<UIPageHome>();
        home->totalStarText = TextOn(home);
        levelBadge = engine::GameObject::Create("levelBadge", home->transform());
        starBadge = engine::GameObject::Create("starBadge", home->transform());
        home->levelChestsNotifications = levelBadge;
        home->starChestsNotifications = starBadge;
        StartPages();
    }
    // The first `count` levels completed for good with `stars` each.
    void Complete(int count, int stars) {
        for (int i = 0; i < count; ++i) {
            levels->UnlockLevelByIndexPermanent(i);
            levels->GetLevelByIndex(i).star = stars;
        }
    }
    UIPageHome* home;
    engine::GameObject* levelBadge;
    engine::GameObject* starBadge;
};

TEST_F(HomePageTest, LevelChestBadgeIsOnFromTenNewCompletedLevels) {
    struct Case {
        int completed;
        int opened;
        bool on;
    };
    home->Show().Forget();
    for (Case c : {Case{9, 0, false}, Case{10, 0, true}, Case{19, 1, false}, Case{20, 1, true}}) {
        Complete(c.completed, 1);
        saver->Save(PlayerPrefsKey::NumberOfOpenedLevelChests, c.opened);
        home->UpdateLevelChestNotifications();
        EXPECT_EQ(c.on, levelBadge->activeSelf()) << c.completed << " " << c.opened;
    }
}

TEST_F(HomePageTest, StarChestBadgeIsOnFromTwentyNewStars) {
    home->Show().Forget();
    Complete(6, 3);  // 18 stars
    home->UpdateStarChestNotifications();
    EXPECT_FALSE(starBadge->activeSelf());
    Complete(7, 3);  // 21 stars
    home->UpdateStarChestNotifications();
    EXPECT_TRUE(starBadge->activeSelf());
    saver->Save(PlayerPrefsKey::NumberOfOpenedStarChests, 1);
    home->UpdateStarChestNotifications();
    EXPECT_FALSE(starBadge->activeSelf());
}

TEST_F(HomePageTest, BadgesStandStillWhileThePageIsHiddenAndTheStarTotalDoesNot) {
    Complete(12, 2);
    home->UpdateLevelChestNotifications();
    home->UpdateStarChestNotifications();
    EXPECT_TRUE(levelBadge->activeSelf());  // as the scene left it
    EXPECT_TRUE(starBadge->activeSelf());
    levelBadge->SetActive(false);
    home->UpdateLevelChestNotifications();
    EXPECT_FALSE(levelBadge->activeSelf());
    home->UpdateTotalStarText();
    EXPECT_EQ("24", home->totalStarText->text);
}

}  // namespace
