#pragma once
// A parameterless signal shared through a data asset: raising it runs the response of each
// registered listener, in registration order.

#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/assets/Reflection.h"
#include "engine/core/Ref.h"

class GameEventListener;

class GameEvent : public engine::DataAsset {
public:
    GameEvent() { listeners.reserve(10); }

    std::vector<engine::Ref<GameEventListener>> listeners;

    // Walks the list as it was when the raise began; a listener unregistered meanwhile (by an
    // earlier response) is not called, and one registered meanwhile waits for the next raise.
    void Raise();
    // A listener may be in the list more than once.
    void RegisterListener(GameEventListener* listener);
    // Removes its first occurrence; nothing when it is absent.
    void UnregisterListener(GameEventListener* listener);

    KW_REFLECT(GameEvent, engine::DataAsset)

private:
    // Bumped by every unregistration, so a raise can tell its snapshot is out of date.
    unsigned removals_ = 0;
};
