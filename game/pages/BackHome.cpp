/*
 * Runs the trip as one coroutine in which each hide and show finishes before the next begins; the
 * page is held by reference, so it must outlive its own hide.
 */
#include "game/pages/BackHome.h"

#include "game/core/Message.h"
#include "game/pages/UIPageGameplay.h"
#include "game/pages/UIPageHome.h"
#include "game/pages/UIPageLevelLoading.h"
#include "game/ui/UIManager.h"

engine::Task<> GoHomeThroughLoading(UIPage& page) {
    co_await page.Hide();
    co_await UIManager::Instance->GetPage<UIPageGameplay>()->Hide();
    Messenger::Broadcast(Message::CleanLevel);
    co_await UIManager::Instance->GetPage<UIPageLevelLoading>()->Show();
    co_await UIManager::Instance->GetPage<UIPageLevelLoading>()->Hide();
    co_await UIManager::Instance->GetPage<UIPageHome>()->Show();
}
