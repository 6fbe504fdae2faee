#include "game/core/PlayerPrefsKey.h"
#include "game/pages/UIPageLevelChest.h"
#include "game/pages/UIPageStarChest.h"

engine::Task<> UIPageLevelChest::OnInit() {
    co_await UIPageFadeCanvasGroup::OnInit();
    numberOfOpenedChests = saver->Load<int>(PlayerPrefsKey::NumberOfOpenedLevelChests, 0);
}

int UIPageLevelChest::CalculateNumberOfNewCompletedLevels() const {
    return levelRepository->GetNumberCompletedLevels() -
           numberOfOpenedChests * NumberLevelsPerChest;
}

engine::Task<> UIPageStarChest::OnInit() {
    co_await UIPageFadeCanvasGroup::OnInit();
    numberOfOpenedChests = saver->Load<int>(PlayerPrefsKey::NumberOfOpenedStarChests, 0);
}

int UIPageStarChest::CalculateNumberOfNewStars() const {
    return levelRepository->GetTotalStars() - numberOfOpenedChests * NumberStarsPerChest;
}
