#pragma once
// Starts a page manager in a scene that has no game manager. Pages are not injected: those that
// need services work only under the game manager.

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/UIManager.h"

class UIManagerAutoInitializer : public engine::Behaviour {
public:
    engine::Ref<UIManager> uiManager;

    // Starts Init then InitPages without waiting; a failure goes to the log.
    void Awake() override;

    KW_REFLECT(UIManagerAutoInitializer, engine::Behaviour, uiManager)
};
