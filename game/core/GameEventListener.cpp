/*
 * Ties registration to enabling; a missing event is logged on enable and passed over silently on
 * disable.
 */
#include "game/core/GameEventListener.h"

#include "game/core/EditorReference.h"

void GameEventListener::OnEnable() {
    if (CheckReference(*this, event != nullptr, "event")) event->RegisterListener(this);
}

void GameEventListener::OnDisable() {
    if (event) event->UnregisterListener(this);
}
