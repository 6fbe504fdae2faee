#pragma once
// Raises its event; meant to be bound to a control or an animation in the editor.

#include <memory>

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "game/core/GameEvent.h"

class GameEventRaiser : public engine::Behaviour {
public:
    std::shared_ptr<GameEvent> event;

    void Raise();

    KW_REFLECT(GameEventRaiser, engine::Behaviour, event, Raise)
};
