/*
 * Raises the event over a copy of the listener list, so a response may register or unregister
 * listeners without disturbing the loop. Entries whose reference yields null are skipped.
 */
#include "game/core/GameEvent.h"

#include <algorithm>

#include "game/core/GameEventListener.h"

void GameEvent::Raise() {
    const auto snapshot = listeners;
    const unsigned removalsAtStart = removals_;
    for (size_t i = 0; i < snapshot.size(); ++i) {
        GameEventListener* listener = snapshot[i].get_or_null();
        if (!listener) continue;
        // Only after an unregistration can a listener of the snapshot have left the list.
        if (removals_ != removalsAtStart &&
            std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
            continue;
        listener->OnEventRaised();
    }
}

void GameEvent::RegisterListener(GameEventListener* listener) {
    listeners.emplace_back(listener);
}

void GameEvent::UnregisterListener(GameEventListener* listener) {
    auto it = std::find(listeners.begin(), listeners.end(), listener);
    if (it == listeners.end()) return;
    listeners.erase(it);
    // Counted only after a real removal, so unregistering an absent listener does not make a
    // running raise start searching the list.
    ++removals_;
}
