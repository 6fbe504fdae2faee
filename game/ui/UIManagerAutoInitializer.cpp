/*
 * On waking, launches a detached coroutine that registers the manager's pages and then initialises
 * them.
 */
#include "game/ui/UIManagerAutoInitializer.h"

#include "game/core/EditorReference.h"

namespace {

engine::Task<> InitManager(engine::Ref<UIManager> manager) {
    // Has to come first, because InitPages walks the list that Init fills.
    manager->Init();
    co_await manager->InitPages();
}

}  // namespace

void UIManagerAutoInitializer::Awake() {
    if (CheckReference(*this, uiManager.alive(), "uiManager")) InitManager(uiManager).Forget();
}
