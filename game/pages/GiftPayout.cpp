#include "game/pages/GiftPayout.h"

#include <stdexcept>

#include "game/core/IRewardCommit.h"
#include "game/pages/UIPageCurrencyEffect.h"
#include "game/pages/UIPageHome.h"
#include "game/ui/UIManager.h"

namespace GiftPayout {

namespace {

// The page of type T, or null when the page manager has none (a scene without it, a test).
template <class T>
T* FindPage() {
    if (!UIManager::Instance) return nullptr;
    try {
        return UIManager::Instance->GetPage<T>();
    } catch (const std::invalid_argument&) {
        return nullptr;
    }
}

}  // namespace

void Commit(const std::function<void()>& writeKeys) {
    writeKeys();
    IRewardCommit::Commit();
}

void FlyIn(CurrencyType type) {
    if (auto* effect = FindPage<UIPageCurrencyEffect>()) effect->MakeEffect(type);
}

void UpdateHome(const std::function<void(UIPageHome&)>& update) {
    if (auto* home = FindPage<UIPageHome>()) update(*home);
}

}  // namespace GiftPayout
