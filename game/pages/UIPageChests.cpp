/*
 * Binds the level and star chests to their own preference key and home badge update, answering two
 * of the pure virtual hooks that the shared chest page declares; no progress is counted here.
 */
#include "game/core/PlayerPrefsKey.h"
#include "game/pages/GiftPayout.h"
#include "game/pages/UIPageHome.h"
#include "game/pages/UIPageLevelChest.h"
#include "game/pages/UIPageStarChest.h"

const char* UIPageLevelChest::SavedKey() const {
    return PlayerPrefsKey::NumberOfOpenedLevelChests;
}

void UIPageLevelChest::UpdateHomeBadge() const {
    GiftPayout::UpdateHome([](UIPageHome& home) { home.UpdateLevelChestNotifications(); });
}

const char* UIPageStarChest::SavedKey() const {
    return PlayerPrefsKey::NumberOfOpenedStarChests;
}

void UIPageStarChest::UpdateHomeBadge() const {
    GiftPayout::UpdateHome([](UIPageHome& home) { home.UpdateStarChestNotifications(); });
}
