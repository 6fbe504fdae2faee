#include "game/core/GameEventRaiser.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void GameEventRaiser::Raise() {
    if (!event) {
        engine::Log::Error("GameEventRaiser on " + gameObject()->name + " has no event");
        return;
    }
    event->Raise();
}
