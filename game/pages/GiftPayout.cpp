#include "game/pages/GiftPayout.h"

#include <stdexcept>

#include "game/core/IRewardCommit.h"
#include "game/pages/UIPageHome.h"
#include "game/ui/UIManager.h"

namespace GiftPayout {

void Commit(const std::function<void()>& writeKeys) {
    writeKeys();
    IRewardCommit::Commit();
}

void FlyIn(CurrencyType) {}

void UpdateHome(const std::function<void(UIPageHome&)>& update) {
    if (!UIManager::Instance) return;
    UIPageHome* home = nullptr;
    try {
        home = UIManager::Instance->GetPage<UIPageHome>();
    } catch (const std::invalid_argument&) {
        return;
    }
    update(*home);
}

}  // namespace GiftPayout
