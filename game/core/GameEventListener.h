#pragma once
// Runs its response when its event is raised; registered exactly while enabled.

#include <memory>

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/events/WiredEvent.h"
#include "game/core/GameEvent.h"

class GameEventListener : public engine::Behaviour {
public:
    std::shared_ptr<GameEvent> event;
    engine::WiredEvent<> onResponded;

    void OnEnable() override;
    void OnDisable() override;
    void OnEventRaised() { onResponded.Invoke(); }

    KW_REFLECT(GameEventListener, engine::Behaviour, event, onResponded, OnEventRaised)
};
