#include "game/core/GameEventListener.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {

// A listener whose scene data left the event unset reports it once per enable and sits idle.
bool HasEvent(const GameEventListener& listener) {
    if (listener.event) return true;
    engine::Log::Error("GameEventListener on " + listener.gameObject()->name + " has no event");
    return false;
}

}  // namespace

void GameEventListener::OnEnable() {
    if (HasEvent(*this)) event->RegisterListener(this);
}

void GameEventListener::OnDisable() {
    if (event) event->UnregisterListener(this);
}
