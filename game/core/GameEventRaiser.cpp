/*
 * Passes Raise on to the event, or logs an error when none is set.
 */
#include "game/core/GameEventRaiser.h"

#include "game/core/EditorReference.h"

void GameEventRaiser::Raise() {
    if (CheckReference(*this, event != nullptr, "event")) event->Raise();
}
